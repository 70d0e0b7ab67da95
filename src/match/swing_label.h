#pragma once
// The wind indicator's text: the swing strength with two digits after the point, cut (not
// rounded) in 32-bit float arithmetic, so 2.05 reads "2.04" and 3 reads "3.00". Kept in a
// buffer of its own: the HUD shows it on every GUI pass without allocating, and formats it
// again only when the strength changed (once a ball).

#include <cstdint>
#include <string_view>

class SwingLabel {
 public:
  explicit SwingLabel(float swingFactor);
  // Shows `swingFactor` from now on.
  void show(float swingFactor);
  std::string_view text() const { return {text_, size_t(length_)}; }

 private:
  void format(float swingFactor);

  char text_[24];
  int length_ = 0;
  // The bits of the strength shown: NaN compares equal to itself.
  std::uint32_t shown_ = 0;
};

#pragma once
// The wind indicator's text: the swing strength with two digits after the point, cut (not
// rounded) in 32-bit float arithmetic, so 2.05 reads "2.04" and 3 reads "3.00". Kept in a
// buffer of its own: the HUD formats it on every GUI pass without allocating.

#include <string_view>

class SwingLabel {
 public:
  explicit SwingLabel(float swingFactor);
  std::string_view text() const { return {text_, size_t(length_)}; }

 private:
  char text_[24];
  int length_ = 0;
};

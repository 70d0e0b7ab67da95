#include "match/swing_label.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The value's bits, so -0 and NaN count as changes too (the browser's library has no
// std::bit_cast).
std::uint32_t bitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

SwingLabel::SwingLabel(float swingFactor) {
  format(swingFactor);
}

void SwingLabel::show(float swingFactor) {
  if (bitsOf(swingFactor) != shown_) format(swingFactor);
}

void SwingLabel::format(float swingFactor) {
  shown_ = bitsOf(swingFactor);
  // Float on purpose: the cut is taken from the 32-bit value the player's ball swings with.
  const float whole = std::floor(swingFactor);
  const float hundredths = std::floor(std::fmod(swingFactor, 1.0f) * 100.0f);
  const int n = std::snprintf(text_, sizeof text_, "%.0f.%02d", double(whole), int(hundredths));
  length_ = n < 0 ? 0 : n < int(sizeof text_) ? n : int(sizeof text_) - 1;
}

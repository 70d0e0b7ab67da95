#include "modes/screen_text.h"

#include <cmath>
#include <cstdio>

namespace {

std::string_view written(const char* text, int length, int capacity) {
  return {text, size_t(length < 0 ? 0 : length < capacity ? length : capacity - 1)};
}

}  // namespace

std::string_view ScreenText::points(int score) {
  return written(text_, std::snprintf(text_, sizeof text_, "%d PTS", score), sizeof text_);
}

std::string_view ScreenText::scoreLine(int score) {
  return written(text_, std::snprintf(text_, sizeof text_, "YOUR SCORE IS %d PTS", score),
                 sizeof text_);
}

std::string_view ScreenText::clock(float secondsLeft) {
  // Minutes and seconds are taken from the float as the clock counts it, so 59.99 s still
  // reads 00 : 59 and never rounds up to a minute.
  const float left = std::isfinite(secondsLeft) && secondsLeft > 0.0f ? secondsLeft : 0.0f;
  const int m = int(std::floor(left / 60.0f));
  const int s = int(std::floor(std::fmod(left, 60.0f)));
  return written(text_, std::snprintf(text_, sizeof text_, "%02d : %02d", m, s), sizeof text_);
}

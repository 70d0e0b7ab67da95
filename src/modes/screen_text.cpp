#include "modes/screen_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Every text fits the buffer: the longest, the score line, is 29 characters.
char* put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A number of at least `width` characters, zero-padded as printf's "%0<width>d" pads a
// number that is not negative (the clock's minutes and seconds never are).
char* put(char* at, int value, int width = 1) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (int n = int(end - digits); n < width; ++n) *at++ = '0';
  return put(at, std::string_view(digits, size_t(end - digits)));
}

}  // namespace

std::string_view ScreenText::points(int score) {
  const char* end = put(put(text_, score), " PTS");
  return {text_, size_t(end - text_)};
}

std::string_view ScreenText::scoreLine(int score) {
  const char* end = put(put(put(text_, "YOUR SCORE IS "), score), " PTS");
  return {text_, size_t(end - text_)};
}

std::string_view ScreenText::bestLine(int best) {
  const char* end = put(put(put(text_, "BEST: "), best), " PTS");
  return {text_, size_t(end - text_)};
}

std::string_view ScreenText::clock(float secondsLeft) {
  // Minutes and seconds are taken from the float as the clock counts it, so 59.99 s still
  // reads 00 : 59 and never rounds up to a minute.
  const float left = std::isfinite(secondsLeft) && secondsLeft > 0.0f ? secondsLeft : 0.0f;
  const int m = int(std::floor(left / 60.0f));
  const int s = int(std::floor(std::fmod(left, 60.0f)));
  const char* end = put(put(put(text_, m, 2), " : "), s, 2);
  return {text_, size_t(end - text_)};
}

#include "float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

// libstdc++ announces floating-point <charconv> with this macro; libc++ 13 lacks it.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define SW_STD_FLOAT_CHARS 1
#else
#define SW_STD_FLOAT_CHARS 0
#endif

namespace sw {

namespace portable {

namespace {

std::to_chars_result copyOut(char* first, char* last, const char* text, size_t size) {
  if (size_t(last - first) < size) return {last, std::errc::value_too_large};
  std::memcpy(first, text, size);
  return {first + size, std::errc()};
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool startsWithWord(const char* at, const char* last, const char* word) {
  for (; *word; ++word, ++at)
    if (at == last || (*at | 0x20) != *word) return false;
  return true;
}

// The end of the longest prefix of [first, last) that std::from_chars reads as a number (after
// an optional minus sign), or `first` when there is none.
const char* numberEnd(const char* first, const char* last) {
  const char* at = first;
  if (at != last && *at == '-') ++at;
  if (startsWithWord(at, last, "infinity")) return at + 8;
  if (startsWithWord(at, last, "inf")) return at + 3;
  if (startsWithWord(at, last, "nan")) {
    at += 3;
    // "nan(chars)" with letters, digits and underscores between the parentheses.
    if (at != last && *at == '(') {
      const char* p = at + 1;
      while (p != last && (isDigit(*p) || *p == '_' || ((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z')))
        ++p;
      if (p != last && *p == ')') return p + 1;
    }
    return at;
  }
  const char* digits = at;
  while (at != last && isDigit(*at)) ++at;
  bool any = at != digits;
  if (at != last && *at == '.') {
    const char* fraction = ++at;
    while (at != last && isDigit(*at)) ++at;
    any = any || at != fraction;
  }
  if (!any) return first;
  if (at != last && (*at | 0x20) == 'e') {
    const char* e = at + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    if (e != last && isDigit(*e)) {
      while (e != last && isDigit(*e)) ++e;
      at = e;
    }
  }
  return at;
}

template <class T, class Parse>
std::from_chars_result fromChars(const char* first, const char* last, T& value, Parse parse) {
  const char* end = numberEnd(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  // strtod needs a terminated copy; numbers in our texts are short.
  char small[64];
  std::string large;
  const size_t size = size_t(end - first);
  const char* text = small;
  if (size < sizeof small) {
    std::memcpy(small, first, size);
    small[size] = '\0';
  } else {
    large.assign(first, size);
    text = large.c_str();
  }
  errno = 0;
  const T v = parse(text);
  // Out of range both ways (an overflow to infinity, an underflow to zero or a subnormal)
  // leaves the value as it was, as std::from_chars does.
  if (errno == ERANGE) return {end, std::errc::result_out_of_range};
  value = v;
  return {end, std::errc()};
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, float value) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return copyOut(first, last, negative ? "-nan" : "nan", negative ? 4 : 3);
  if (std::isinf(value)) return copyOut(first, last, negative ? "-inf" : "inf", negative ? 4 : 3);
  if (value == 0) return copyOut(first, last, negative ? "-0" : "0", negative ? 2 : 1);
  // The fewest significant digits that read back as the same float; printf rounds correctly,
  // so the first count that reads back gives the nearest such digits.
  char sci[32];
  int precision = 1;
  for (; precision < 9; ++precision) {
    std::snprintf(sci, sizeof sci, "%.*e", precision - 1, double(std::fabs(value)));
    if (std::strtof(sci, nullptr) == std::fabs(value)) break;
  }
  std::snprintf(sci, sizeof sci, "%.*e", precision - 1, double(std::fabs(value)));
  char digits[16] = {};
  int count = 0;
  const char* at = sci;
  for (; *at != 'e'; ++at)
    if (isDigit(*at)) digits[count++] = *at;
  const int exponent = std::atoi(at + 1);

  // The scientific form: d[.ddd]e±XX.
  char science[32];
  int s = 0;
  if (negative) science[s++] = '-';
  science[s++] = digits[0];
  if (count > 1) {
    science[s++] = '.';
    for (int i = 1; i < count; ++i) science[s++] = digits[i];
  }
  s += std::snprintf(science + s, sizeof science - size_t(s), "e%c%02d", exponent < 0 ? '-' : '+',
                     std::abs(exponent));

  // The fixed form, zeros filling up to the point; the shorter one wins, fixed on a tie.
  const int fixedSize = int(negative) + (exponent >= count - 1 ? exponent + 1
                                         : exponent >= 0       ? count + 1
                                                               : count + 1 - exponent);
  if (fixedSize > s) return copyOut(first, last, science, size_t(s));
  if (last - first < fixedSize) return {last, std::errc::value_too_large};
  char* out = first;
  if (negative) *out++ = '-';
  if (exponent >= count - 1) {
    // A whole number is written exactly, as the standard library does (not zero-filled):
    // the same length either way, so the choice of form stands.
    char whole[48];
    std::snprintf(whole, sizeof whole, "%.0f", double(std::fabs(value)));
    for (const char* w = whole; *w; ++w) *out++ = *w;
  } else if (exponent >= 0) {
    for (int i = 0; i < count; ++i) {
      *out++ = digits[i];
      if (i == exponent) *out++ = '.';
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > exponent; --i) *out++ = '0';
    for (int i = 0; i < count; ++i) *out++ = digits[i];
  }
  return {out, std::errc()};
}

std::to_chars_result fixedToChars(char* first, char* last, double value, int digits) {
  // printf's "%.*f" is exact, as the standard's fixed form is; a double needs at most 309
  // digits before the point.
  char text[400 + 64];
  if (digits < 0) digits = 6;
  if (digits > 400) return {last, std::errc::value_too_large};
  const int size = std::snprintf(text, sizeof text, "%.*f", digits, value);
  return copyOut(first, last, text, size_t(size));
}

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return fromChars(first, last, value, [](const char* t) { return std::strtof(t, nullptr); });
}

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return fromChars(first, last, value, [](const char* t) { return std::strtod(t, nullptr); });
}

}  // namespace portable

#if SW_STD_FLOAT_CHARS
std::to_chars_result floatToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
std::to_chars_result fixedToChars(char* first, char* last, double value, int digits) {
  return std::to_chars(first, last, value, std::chars_format::fixed, digits);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
std::to_chars_result floatToChars(char* first, char* last, float value) {
  return portable::floatToChars(first, last, value);
}
std::to_chars_result fixedToChars(char* first, char* last, double value, int digits) {
  return portable::fixedToChars(first, last, value, digits);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return portable::floatFromChars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return portable::floatFromChars(first, last, value);
}
#endif

}  // namespace sw

#pragma once
// Numbers in command lines and scripts: the whole text must be one finite number, so a stray
// byte (an embedded NUL, a unit, a second dot) or an "inf" / "nan" is refused, never read as
// something else. And numbers written to the frame-times file.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/core/float_chars.h"
#include "platform/core/whole_number.h"

namespace sw {

inline bool parseFiniteNumber(std::string_view text, double& out) {
  double v = 0;
  if (!parseWholeNumber(text, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Writes `value` as printf's "%.<digits>f" does (digits 0 to 6), without its cost: a long run
// writes seven numbers a frame. Returns the end of what was written; room for 320 characters
// covers any double.
inline char* writeFixed(char* at, char* end, double value, int digits) {
  double unit = 1;
  for (int i = 0; i < digits; ++i) unit *= 10;
  // product + error is the exact product; a rounded product that lands on a half is moved by
  // the error to the side the exact value lies on, and an exact half goes to even, as printf.
  const double product = value * unit;
  const double error = std::fma(value, unit, -product);
  double scaled = std::nearbyint(product);
  const double over = product - scaled;
  if (over == 0.5 && error > 0)
    scaled += 1;
  else if (over == -0.5 && error < 0)
    scaled -= 1;
  if (std::signbit(value) || !(scaled < 1e15)) return fixedToChars(at, end, value, digits).ptr;
  const auto places = static_cast<std::uint64_t>(unit);
  const auto whole = static_cast<std::uint64_t>(scaled);
  at = std::to_chars(at, end, whole / places).ptr;
  if (digits == 0) return at;
  *at++ = '.';
  std::uint64_t fraction = whole % places;
  for (int i = digits - 1; i >= 0; --i, fraction /= 10) at[i] = char('0' + fraction % 10);
  return at + digits;
}

}  // namespace sw

#pragma once
// Numbers in command lines and scripts: the whole text must be one finite number, so a stray
// byte (an embedded NUL, a unit, a second dot) or an "inf" / "nan" is refused, never read as
// something else.

#include <charconv>
#include <cmath>
#include <string_view>

namespace sw {

inline bool parseFiniteNumber(std::string_view text, double& out) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, v);
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace sw

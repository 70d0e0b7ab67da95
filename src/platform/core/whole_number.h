#pragma once
// Numbers read from text that someone else wrote (scene messages, command lines, scripts): the
// whole text must be the number, so an empty text, a stray byte (an embedded NUL, a unit, a
// second dot) or a value outside the type's range is refused, never read as something else.

#include <charconv>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "platform/core/float_chars.h"

namespace sw {

// True and `out` set when all of `text` is one number of `out`'s type; `out` is left alone
// otherwise. Floating types take what std::from_chars does ("inf" and "nan" included).
template <class Number>
bool parseWholeNumber(std::string_view text, Number& out) {
  Number v{};
  const char* end = text.data() + text.size();
  std::from_chars_result r;
  // Floating types through floatFromChars: the browser build's library lacks them.
  if constexpr (std::is_floating_point_v<Number>)
    r = floatFromChars(text.data(), end, v);
  else
    r = std::from_chars(text.data(), end, v);
  if (r.ec != std::errc() || r.ptr != end) return false;
  out = v;
  return true;
}

}  // namespace sw

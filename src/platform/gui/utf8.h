#pragma once
// UTF-8 decoding for text drawing.

#include <cstddef>
#include <string_view>

namespace sw {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at text[i] and advances i past it. A malformed or truncated
// sequence, an overlong form or a surrogate gives U+FFFD and skips one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& i);

}  // namespace sw

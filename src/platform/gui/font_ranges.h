#pragma once
// The characters the font atlas holds, shared by its rasteriser and its baked file.

namespace sw::font_ranges {

struct CodeRange {
  char32_t first;
  int count;
};

// Printable ASCII, Latin-1, Latin Extended-A, dashes, quotes, bullet, ellipsis, euro, arrows,
// and the replacement character for bad UTF-8.
constexpr CodeRange kRanges[] = {
    {0x20, 0x7F - 0x20}, {0xA0, 0x180 - 0xA0}, {0x2010, 0x2028 - 0x2010},
    {0x20AC, 1},         {0x2190, 4},          {0xFFFD, 1},
};

}  // namespace sw::font_ranges

/*
 * Breaks text into lines in one pass over its code points, remembering the last space on the
 * current line so that an overflow can break there without measuring again. Lines are byte ranges
 * into the caller's text, and the next layout replaces them.
 */
#include "text_layout.h"

#include <algorithm>

#include "font_atlas.h"
#include "utf8.h"

namespace sw {

const std::vector<TextLine>& TextLayout::layout(const FontAtlas& font, bool bold, float scale,
                                                std::string_view text, float wrapWidth) {
  lines_.clear();
  std::size_t start = 0;
  float width = 0;  // of [start, i)
  std::size_t space = std::string_view::npos;
  float beforeSpace = 0;  // width of [start, space)
  float afterSpace = 0;   // width of [start, space + 1)
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = i;
    const char32_t cp = decodeUtf8(text, i);
    if (cp == U'\n') {
      lines_.push_back({start, at, width});
      start = i;
      width = 0;
      space = std::string_view::npos;
      continue;
    }
    const float w = font.glyph(bold, cp).advance * scale;
    // A space never causes a break itself, so trailing spaces may run past the width.
    if (wrapWidth > 0 && cp != U' ' && width + w > wrapWidth && space != std::string_view::npos) {
      lines_.push_back({start, space, beforeSpace});
      start = space + 1;
      // With glyphs 10 wide and wrapWidth 50, "aaa bbb" breaks at the second b: 50 - 40 leaves 10
      // for the first b.
      width -= afterSpace;
      space = std::string_view::npos;
    }
    if (cp == U' ') {
      space = at;
      beforeSpace = width;
      afterSpace = width + w;
    }
    width += w;
  }
  // Also runs for empty text, which gives one empty line.
  lines_.push_back({start, text.size(), width});
  return lines_;
}

float TextLayout::width() const {
  float w = 0;
  for (const TextLine& l : lines_) w = std::max(w, l.width);
  return w;
}

}  // namespace sw

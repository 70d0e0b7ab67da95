#pragma once
// Splits a text into lines for drawing: at line feeds and, with wrapping, at the last space
// that keeps a line within the width (a single word wider than that stays whole).

#include <cstddef>
#include <string_view>
#include <vector>

namespace sw {

class FontAtlas;

struct TextLine {
  std::size_t begin = 0;  // byte range in the text
  std::size_t end = 0;
  float width = 0;  // at the layout's scale
};

class TextLayout {
 public:
  // Lays `text` out at `scale` times the atlas size; wrapWidth <= 0 wraps nothing.
  const std::vector<TextLine>& layout(const FontAtlas& font, bool bold, float scale,
                                      std::string_view text, float wrapWidth);
  const std::vector<TextLine>& lines() const { return lines_; }
  // Widest line of the last layout.
  float width() const;

 private:
  std::vector<TextLine> lines_;  // reused, so a frame's text costs no allocation
};

}  // namespace sw

#pragma once
// The GUI's text: DejaVu Sans (regular and bold) in one atlas texture (one alpha byte a pixel,
// drawn white), covering Latin-1, Latin Extended-A and common punctuation. Characters outside
// the atlas draw as '?'. The build bakes the atlas into the asset folder (swerve_font_bake), so
// a start reads it instead of rasterising the fonts.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace sw {

class Log;

class FontAtlas {
 public:
  // Glyphs are rasterised at this pixel height; text of other sizes scales them.
  static constexpr float kBakePixels = 48.0f;
  static constexpr const char* kTextureName = "gui/font-atlas";

  // Quad and advance at bake size, relative to the pen on the baseline (y down).
  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec2 uv0{0.0f}, uv1{0.0f};
    float advance = 0;
  };

  // The atlas as the build baked it, relative to the asset folder.
  static constexpr const char* kBakedFile = "fonts/atlas.bin";

  // Reads the baked atlas (<assetFolder>/fonts/atlas.bin); when it is missing, or damaged or
  // made for other characters (one warning), rasterises the fonts as rasterise() does.
  // Without `pixels` (headless: nothing is drawn) only the glyphs' measures are read.
  bool load(const std::string& assetFolder, Log& log, bool pixels = true);
  // Reads <assetFolder>/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf (the system's DejaVu
  // folder when the assets have none) and builds the atlas. A missing font writes one warning;
  // text then draws nothing. A damaged one (empty, cut short, not a font) is refused with one
  // error and kept in problem(). Returns whether a font was loaded. Without `pixels` no atlas
  // is rasterised, but every glyph measures as it would draw.
  bool rasterise(const std::string& assetFolder, Log& log, bool pixels = true);
  // Writes the atlas (glyphs and pixels) as load() reads it; false with the reason in `error`.
  bool save(const std::string& path, std::string& error) const;
  bool loaded() const { return loaded_; }
  // Why a font file that was found could not be used; empty when none was damaged.
  const std::string& problem() const { return problem_; }

  const Texture& texture() const { return texture_; }
  // The glyph of `cp` (the '?' glyph when the atlas lacks it).
  const Glyph& glyph(bool bold, char32_t cp) const;
  // Baseline below the top of a line, and the distance between lines, at bake size.
  float ascent(bool bold) const { return faces_[bold].ascent; }
  float lineHeight(bool bold) const { return faces_[bold].lineHeight; }
  // Width of one line of UTF-8 text at bake size.
  float advance(bool bold, std::string_view text) const;

 private:
  struct Range {
    char32_t first;
    int count;
    int start;  // index of its first glyph in `glyphs`
  };
  struct Face {
    std::vector<Range> ranges;
    std::vector<Glyph> glyphs;
    const Glyph* fallback = nullptr;
    float ascent = 0;
    float lineHeight = 0;
  };
  const Glyph* find(const Face& f, char32_t cp) const;
  // Fills every face's ranges and '?' from the atlas's character ranges.
  void indexFaces();
  bool readBaked(const std::string& path, bool pixels, std::string& why);

  Face faces_[2];
  Texture texture_;
  Glyph empty_;
  bool loaded_ = false;
  std::string problem_;
};

}  // namespace sw

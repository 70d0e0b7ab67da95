// swerve_font_bake: the GUI's font atlas, rasterised at build time so the game only reads it.
//   swerve_font_bake ASSET_DIR OUT
// Rasterises ASSET_DIR/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf exactly as the game would
// and writes the atlas (glyphs and pixels) to OUT.

#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/gui/font_atlas.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: swerve_font_bake ASSET_DIR OUT\n");
    return 2;
  }
  sw::Trace trace;
  sw::Log log(trace);
  sw::FontAtlas atlas;
  if (!atlas.rasterise(argv[1], log) || !atlas.problem().empty()) {
    std::fprintf(stderr, "swerve_font_bake: the fonts in '%s/fonts' cannot be rasterised\n",
                 argv[1]);
    return 1;
  }
  std::string error;
  if (!atlas.save(argv[2], error)) {
    std::fprintf(stderr, "swerve_font_bake: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

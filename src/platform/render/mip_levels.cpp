/*
 * Shrinks an RGBA picture to half its size on each axis, all four channels averaged alike; the
 * clamped coordinates keep a one-texel side readable.
 */
#include "mip_levels.h"

#include <algorithm>

namespace sw {

void halveRgba(const std::uint8_t* above, int w, int h, std::uint8_t* below) {
  const int bw = std::max(1, w / 2), bh = std::max(1, h / 2);
  const auto stride = size_t(w) * 4;
  for (int y = 0; y < bh; ++y) {
    const std::uint8_t* row0 = above + size_t(std::min(2 * y, h - 1)) * stride;
    const std::uint8_t* row1 = above + size_t(std::min(2 * y + 1, h - 1)) * stride;
    std::uint8_t* out = below + size_t(y) * size_t(bw) * 4;
    for (int x = 0; x < bw; ++x) {
      const size_t x0 = size_t(std::min(2 * x, w - 1)) * 4,
                   x1 = size_t(std::min(2 * x + 1, w - 1)) * 4;
      // The + 2 rounds to nearest: 1, 1, 1 and 0 give (3 + 2) / 4 = 1, not 0.
      for (int c = 0; c < 4; ++c)
        out[size_t(x) * 4 + size_t(c)] =
            std::uint8_t((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
    }
  }
}

}  // namespace sw

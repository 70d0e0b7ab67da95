#pragma once
// The stands' crowd as an SVG: rows of small supporters in the Swerve colours, readable from
// far away, tiling seamlessly both across and down.

#include <cstdint>
#include <string>

namespace sw::art {

class CrowdSvg {
 public:
  // Rows of this height in pixels; the image height is a whole number of rows.
  static constexpr int kRowHeight = 32;

  // The SVG document, `width` x `height` pixels, fixed by `seed`. Height is rounded down to
  // whole rows (at least one).
  static std::string build(int width, int height, std::uint64_t seed);
};

}  // namespace sw::art

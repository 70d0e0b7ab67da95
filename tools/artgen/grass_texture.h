#pragma once
// Pitch grass: broad patches of lighter and darker turf under a fine blade grain, from
// periodic noise, so the texture tiles in both directions without a seam. (SVG's stitched
// turbulence does not tile exactly in rsvg, hence computed here.)

#include <cstdint>
#include <vector>

namespace sw::art {

class GrassTexture {
 public:
  // Plain turf, or turf with two mowing stripes (light then dark) running down the tile.
  enum class Kind { Plain, Stripes };

  // The texture as RGBA rows, top row first; width and height are multiples of 128.
  static std::vector<std::uint8_t> render(int width, int height, Kind kind, std::uint64_t seed);
  // Smooth noise in [0, 1] with a period of `cellsX` x `cellsY` lattice cells over the unit
  // square: noise(u + 1, v) == noise(u, v) and noise(u, v + 1) == noise(u, v).
  static double periodicNoise(double u, double v, int cellsX, int cellsY, std::uint64_t seed);
};

}  // namespace sw::art

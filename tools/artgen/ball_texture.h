#pragma once
// The match ball's colour map: a truncated-icosahedron football (12 pentagons, 20 hexagons)
// in the Swerve colours, laid out equirectangularly for a UV sphere: u = 0.5 + atan2(x, z) / 2pi
// across, v = 0.5 - asin(y) / pi down (the top row is the +y pole).

#include <cstdint>
#include <vector>

namespace sw::art {

class BallTexture {
 public:
  // Which part of the cover a direction from the ball's centre falls on.
  enum class Panel { Pentagon, PentagonRim, Hexagon, Seam };

  // Panel under the unit direction (x, y, z).
  static Panel classify(double x, double y, double z);
  // The texture as RGBA rows, top row first, `width` x `height`, 3x3 supersampled.
  static std::vector<std::uint8_t> render(int width, int height);
  // The unit direction at texture coordinates (u, v) in [0, 1], in the sphere's frame.
  static void direction(double u, double v, double& x, double& y, double& z);
  // Turns a direction in the sphere's frame into the frame classify() works in.
  static void toBall(double& x, double& y, double& z);
};

}  // namespace sw::art

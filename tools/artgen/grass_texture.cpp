#include "grass_texture.h"

#include <algorithm>
#include <cmath>

namespace sw::art {
namespace {

// A lattice value in [0, 1] from the cell coordinates and seed (a 64-bit mix).
double lattice(std::int64_t x, std::int64_t y, std::uint64_t seed) {
  std::uint64_t h = seed ^ (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                    (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double fade(double t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

std::int64_t wrap(std::int64_t i, int n) {
  const std::int64_t m = i % n;
  return m < 0 ? m + n : m;
}

}  // namespace

double GrassTexture::periodicNoise(double u, double v, int cellsX, int cellsY, std::uint64_t seed) {
  const double x = u * cellsX, y = v * cellsY;
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  const double tx = fade(x - fx), ty = fade(y - fy);
  // Lattice indices wrap at the period, which is what makes the tile seamless.
  const std::int64_t x0 = wrap(ix, cellsX), x1 = wrap(ix + 1, cellsX);
  const std::int64_t y0 = wrap(iy, cellsY), y1 = wrap(iy + 1, cellsY);
  const double a = lattice(x0, y0, seed), b = lattice(x1, y0, seed);
  const double c = lattice(x0, y1, seed), d = lattice(x1, y1, seed);
  const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

std::vector<std::uint8_t> GrassTexture::render(int width, int height, Kind kind,
                                               std::uint64_t seed) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      const double u = (px + 0.5) / width, v = (py + 0.5) / height;
      // Broad patches: three octaves, periods that divide the tile.
      double patch = 0.0, weight = 0.0, amp = 1.0;
      for (int o = 0, cells = 4; o < 3; ++o, cells *= 2, amp *= 0.5) {
        patch += amp * periodicNoise(u, v, cells, cells, seed + o);
        weight += amp;
      }
      patch = patch / weight - 0.5;  // about -0.5..0.5
      // Blades: fine grain stretched along the pitch, and a per-pixel sparkle.
      const double blade = periodicNoise(u, v, width / 2, height / 8, seed + 11) - 0.5;
      const double grain = periodicNoise(u, v, width, height, seed + 23) - 0.5;
      double light = 1.0 + 0.45 * patch + 0.22 * blade + 0.18 * grain;
      if (kind == Kind::Stripes) light *= (u < 0.5) ? 1.09 : 0.9;
      // Turf green; the brighter blades lean a little towards yellow.
      const double tip = std::max(0.0, blade + grain) * 0.35;
      const double r = (0x3B + tip * 60.0) * light, g = 0x8C * light, b = 0x2F * light;
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
      out[0] = static_cast<std::uint8_t>(std::clamp(std::lround(r), 0L, 255L));
      out[1] = static_cast<std::uint8_t>(std::clamp(std::lround(g), 0L, 255L));
      out[2] = static_cast<std::uint8_t>(std::clamp(std::lround(b), 0L, 255L));
    }
  }
  return rgba;
}

}  // namespace sw::art

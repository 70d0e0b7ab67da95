// The turf noise repeats exactly at the tile's edges, so the pitch shows no seams.

#include "artgen/grass_texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using sw::art::GrassTexture;

// Checks the turf generator at two levels: the noise function alone, for its period, range and
// dependence on place and seed, and the rendered RGBA tiles, for opacity, greenness, stripes and
// repeatability. The striped tile is measured against a plain one of the same size and seed, so
// the sums show what the stripes add or take away.
TEST(AssetsGrass, NoiseRepeatsAtThePeriodAndStaysInRange) {
  for (int cells : {1, 4, 7, 64}) {
    // Neither step divides 1, so the samples fall unevenly within the cells, and the negative
    // start covers coordinates below zero.
    for (double u = -1.3; u < 1.3; u += 0.137) {
      for (double v = -1.1; v < 1.1; v += 0.173) {
        const double n = GrassTexture::periodicNoise(u, v, cells, cells * 2, 5);
        ASSERT_GE(n, 0.0);
        ASSERT_LE(n, 1.0);
        EXPECT_NEAR(GrassTexture::periodicNoise(u + 1, v, cells, cells * 2, 5), n, 1e-9);
        EXPECT_NEAR(GrassTexture::periodicNoise(u, v - 1, cells, cells * 2, 5), n, 1e-9);
      }
    }
  }
  // Not a constant: different places and different seeds give different values.
  EXPECT_NE(GrassTexture::periodicNoise(0.1, 0.1, 8, 8, 5),
            GrassTexture::periodicNoise(0.6, 0.3, 8, 8, 5));
  EXPECT_NE(GrassTexture::periodicNoise(0.1, 0.1, 8, 8, 5),
            GrassTexture::periodicNoise(0.1, 0.1, 8, 8, 6));
}

TEST(AssetsGrass, StripesAreALightAndADarkHalf) {
  const int w = 128, h = 128;
  const auto plain = GrassTexture::render(w, h, GrassTexture::Kind::Plain, 3);
  const auto striped = GrassTexture::render(w, h, GrassTexture::Kind::Stripes, 3);
  ASSERT_EQ(plain.size(), std::size_t(w) * h * 4);
  // Sums of striped green minus plain green: above zero means that half was lightened.
  double left = 0, right = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = (std::size_t(y) * w + x) * 4;
      ASSERT_EQ(striped[i + 3], 255);
      // Green dominates: it is grass.
      ASSERT_GT(striped[i + 1], striped[i]);
      ASSERT_GT(striped[i + 1], striped[i + 2]);
      (x < w / 2 ? left : right) += striped[i + 1] - double(plain[i + 1]);
    }
  EXPECT_GT(left, 0);
  EXPECT_LT(right, 0);
  EXPECT_EQ(plain, GrassTexture::render(w, h, GrassTexture::Kind::Plain, 3));
}

}  // namespace

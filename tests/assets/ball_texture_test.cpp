// The football's colour map: the right panels in the right places, wrapping round the sphere.

#include "artgen/ball_texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using sw::art::BallTexture;
const double kPhi = (1.0 + std::sqrt(5.0)) / 2.0;

// Every (±a, ±b, ±c) and its cyclic permutations, normalised (duplicates kept; harmless).
std::vector<std::array<double, 3>> directions(double a, double b, double c) {
  std::vector<std::array<double, 3>> out;
  const double v[3] = {a, b, c};
  const double len = std::sqrt(a * a + b * b + c * c);
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 8; ++s) {
      std::array<double, 3> d;
      for (int k = 0; k < 3; ++k) d[k] = v[(k + r) % 3] * ((s >> k) & 1 ? -1 : 1) / len;
      out.push_back(d);
    }
  return out;
}

TEST(AssetsBall, PentagonsSitOnIcosahedronVerticesHexagonsOnItsFaces) {
  for (const auto& d : directions(0, 1, kPhi))
    EXPECT_EQ(BallTexture::classify(d[0], d[1], d[2]), BallTexture::Panel::Pentagon);
  auto hex = directions(1, 1, 1);
  const auto more = directions(0, kPhi, 1 / kPhi);
  hex.insert(hex.end(), more.begin(), more.end());
  for (const auto& d : hex)
    EXPECT_EQ(BallTexture::classify(d[0], d[1], d[2]), BallTexture::Panel::Hexagon);
  // Half-way between two neighbouring pentagon centres lies a hexagon edge: a seam.
  const double m[3] = {0, 0, 2 * kPhi};  // (0,1,phi) + (0,-1,phi)
  const double len = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
  EXPECT_EQ(BallTexture::classify(m[0] / len, m[1] / len, m[2] / len), BallTexture::Panel::Seam);
}

TEST(AssetsBall, TextureIsOpaqueWrapsAndHasWhitePoles) {
  const int w = 256, h = 128;
  const std::vector<std::uint8_t> t = BallTexture::render(w, h);
  ASSERT_EQ(t.size(), std::size_t(w) * h * 4);
  int dark = 0;
  for (int i = 0; i < w * h; ++i) {
    ASSERT_EQ(t[i * 4 + 3], 255);
    if (t[i * 4] < 60 && t[i * 4 + 2] < 90) ++dark;
  }
  // Pentagons cover a fair share of the map (more than their sphere share near the poles).
  EXPECT_GT(dark, w * h / 10);
  EXPECT_LT(dark, w * h * 4 / 10);
  // The poles are in the middle of hexagons: the top and bottom rows are white all round.
  for (int x = 0; x < w; ++x) {
    EXPECT_GT(t[x * 4], 230);
    EXPECT_GT(t[(std::size_t(h - 1) * w + x) * 4], 230);
  }
  // Longitude wraps: the first and last columns meet on the sphere.
  int mismatched = 0;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* a = &t[(std::size_t(y) * w) * 4];
    const std::uint8_t* b = &t[(std::size_t(y) * w + w - 1) * 4];
    if (std::abs(a[0] - b[0]) > 120) ++mismatched;
  }
  EXPECT_LE(mismatched, 3);
}

TEST(AssetsBall, DirectionsAreUnitAndCoverTheSphere) {
  double x, y, z;
  BallTexture::direction(0.5, 0.5, x, y, z);
  EXPECT_NEAR(z, 1.0, 1e-12);
  BallTexture::direction(0.25, 0.0, x, y, z);
  EXPECT_NEAR(y, 1.0, 1e-12);
  BallTexture::direction(0.75, 0.5, x, y, z);
  EXPECT_NEAR(x, 1.0, 1e-12);
  BallTexture::direction(0.1, 0.8, x, y, z);
  EXPECT_NEAR(x * x + y * y + z * z, 1.0, 1e-12);
}

}  // namespace

// Mipmap levels made on the CPU: each the rounded average of 2x2 texels of the level above,
// down to 1x1, so that a texture seen far off shows its average colour.

#include "platform/render/mip_levels.h"

#include <gtest/gtest.h>

#include <vector>

#include "render_fixture.h"

namespace {

using namespace swtest;
using Texels = std::vector<std::uint8_t>;

TEST(MipLevels, EachTexelIsTheAverageOfFourAbove) {
  const struct {
    const char* what;
    int w, h;
    Texels above, below;
  } cases[] = {
      {"2x2 rounds to nearest",
       2,
       2,
       {0, 10, 255, 255, 1, 10, 255, 255, 0, 11, 0, 255, 1, 11, 0, 255},
       {1, 11, 128, 255}},
      {"4x2 keeps columns apart",
       4,
       2,
       {10, 0, 0, 0, 20, 0, 0, 0, 200, 0, 0, 0, 100, 0, 0, 0,
        10, 0, 0, 0, 20, 0, 0, 0, 200, 0, 0, 0, 100, 0, 0, 0},
       {15, 0, 0, 0, 150, 0, 0, 0}},
      {"1x2 averages down the column",
       1,
       2,
       {0, 0, 0, 0, 255, 255, 255, 255},
       {128, 128, 128, 128}},
      {"3x1 drops the odd column",
       3,
       1,
       {0, 0, 0, 0, 100, 100, 100, 100, 255, 255, 255, 255},
       {50, 50, 50, 50}},
  };
  for (const auto& c : cases) {
    Texels below(c.below.size(), 99);
    sw::halveRgba(c.above.data(), c.w, c.h, below.data());
    EXPECT_EQ(below, c.below) << c.what;
  }
}

// A red and blue checker of single texels, minified a hundredfold: it must show purple, the
// average, not black (a texture missing a level draws black) nor a red or blue alias.
TEST_F(OffscreenTest, AFarCheckerShowsItsAverageColour) {
  auto checker = std::make_shared<sw::Texture>();
  checker->name = "checker";
  checker->width = checker->height = 64;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool red = (x + y) % 2;
      checker->rgba.insert(checker->rgba.end(),
                           {std::uint8_t(red ? 255 : 0), 0, std::uint8_t(red ? 0 : 255), 255});
    }
  show([&](sw::Scene& s) {
    addCamera(s, 0.0f);
    auto& o =
        addMesh(s, "Far", sw::Mesh::quad(), sw::Vec4(1.0f), {0.0f, 2.0f, 0.0f}, sw::Vec3(3.0f));
    auto* m = o.get<sw::MeshRenderer>();
    m->material.texture = checker;
    m->material.tiling = {64.0f, 64.0f};
    m->material.unlit = true;
  });
  for (const Rgb c : {at(kWidth / 2, kHeight / 2), at(kWidth / 2 + 7, kHeight / 2 - 5)}) {
    EXPECT_TRUE(c.r > 90 && c.r < 165 && c.b > 90 && c.b < 165 && c.g < 30)
        << int(c.r) << " " << int(c.g) << " " << int(c.b);
  }
}

}  // namespace

// Walls that shut the sky out (RenderSettings::skyWalls), through a real offscreen context: a
// floor walled in on four sides, seen from inside, shows the same picture with the sky drawn
// only above the walls as with it drawn over the whole screen (a gap in the floor included,
// where the sky showed below the horizon), and rasterises fewer fragments; seen from over the
// walls, the sky is drawn whole.
#include <gtest/gtest.h>

#include <vector>

#include "render_fixture.h"

namespace {

using namespace swtest;
using sw::FragmentCount;
using sw::Mesh;
using sw::Vec3;
using sw::Vec4;

constexpr float kHalfWidth = 20.0f, kNearZ = -30.0f, kFarZ = 40.0f, kTop = 6.0f, kGapZ = -14.0f;

sw::SkyWalls walls() {
  sw::SkyWalls w;
  w.min = {-kHalfWidth, 0.0f, kNearZ};
  w.max = {kHalfWidth, kTop, kFarZ};
  w.openMin = {-kHalfWidth + 1.0f, kNearZ + 1.0f};
  w.openMax = {kHalfWidth - 1.0f, kFarZ - 1.0f};
  return w;
}

class SkyWalls : public OffscreenTest {
 protected:
  // The floor and four walls a metre thick inside the box, the camera at `eye`.
  void showWalledFloor(Vec3 eye) {
    show([&](sw::Scene& s) {
      addCamera(s, 4.0f).object().setPosition(eye);
      // In two pieces, a gap between them ahead of the camera: nothing covers the ground there.
      const Vec4 grass(0.3f, 0.7f, 0.3f, 1.0f);
      addMesh(s, "Floor near", Mesh::plane(2 * kHalfWidth, kGapZ - 0.5f - kNearZ), grass,
              {0.0f, 0.0f, (kNearZ + kGapZ - 0.5f) * 0.5f});
      addMesh(s, "Floor far", Mesh::plane(2 * kHalfWidth, kFarZ - kGapZ - 0.5f), grass,
              {0.0f, 0.0f, (kGapZ + 0.5f + kFarZ) * 0.5f});
      const float midZ = (kNearZ + kFarZ) * 0.5f, length = kFarZ - kNearZ;
      const Vec4 brick(0.7f, 0.35f, 0.25f, 1.0f), stone(0.5f, 0.5f, 0.55f, 1.0f);
      addMesh(s, "Far", Mesh::box(), brick, {0.0f, kTop * 0.5f, kFarZ - 0.5f},
              {2 * kHalfWidth, kTop, 1.0f});
      addMesh(s, "Near", Mesh::box(), brick, {0.0f, kTop * 0.5f, kNearZ + 0.5f},
              {2 * kHalfWidth, kTop, 1.0f});
      addMesh(s, "Left", Mesh::box(), stone, {-kHalfWidth + 0.5f, kTop * 0.5f, midZ},
              {1.0f, kTop, length});
      addMesh(s, "Right", Mesh::box(), stone, {kHalfWidth - 0.5f, kTop * 0.5f, midZ},
              {1.0f, kTop, length});
      // Above the walls: drawn wherever it is, the sky round it.
      addMesh(s, "Balloon", Mesh::sphere(2.0f, 16, 8), Vec4(0.9f, 0.8f, 0.1f, 1.0f),
              {4.0f, 14.0f, 30.0f});
      renderer->settings().skyWalls = walls();
    });
    renderer->setStaticReuse(false);
  }

  struct Frame {
    std::vector<std::uint8_t> picture;
    double rasterised;
  };
  Frame drawn(const sw::SkyWalls& with) {
    renderer->settings().skyWalls = with;
    frame();
    Frame f{pixels(), 0.0};
    renderer->countFragments(FragmentCount::Rasterised);
    frame();
    f.rasterised = renderer->stats().fragmentsPerPixel;
    renderer->countFragments(FragmentCount::Off);
    return f;
  }
};

TEST_F(SkyWalls, FromInsideShowTheSamePictureAndRasteriseTheSkyOnlyAboveThem) {
  showWalledFloor({0.0f, 2.0f, -20.0f});
  const Frame whole = drawn(sw::SkyWalls{});
  const Frame walled = drawn(walls());
  EXPECT_TRUE(walled.picture == whole.picture);
  // The gap shows the sky's colour below the horizon either way.
  frame();
  const Rgb gap = atWorld({0.0f, 0.0f, kGapZ});
  const sw::Vec3 ground = renderer->settings().skyGround * 255.0f;
  EXPECT_NEAR(gap.r, ground.x, 1.0) << gap;
  EXPECT_NEAR(gap.g, ground.y, 1.0) << gap;
  EXPECT_NEAR(gap.b, ground.z, 1.0) << gap;
  // The far wall's top is a little above the middle of the screen: most rows are not sky.
  EXPECT_LT(walled.rasterised, whole.rasterised - 0.4);
  // The balloon over the walls is drawn, the sky round it.
  const Rgb balloon = atWorld({4.0f, 14.0f, 30.0f});
  EXPECT_TRUE(balloon.r > 90 && balloon.g > 80 && balloon.b * 3 < balloon.g) << balloon;
}

TEST_F(SkyWalls, FromOverTheTopLetTheSkyBeDrawnWhole) {
  showWalledFloor({0.0f, kTop + 8.0f, -20.0f});
  const Frame whole = drawn(sw::SkyWalls{});
  const Frame walled = drawn(walls());
  EXPECT_TRUE(walled.picture == whole.picture);
  EXPECT_DOUBLE_EQ(walled.rasterised, whole.rasterised);
}

}  // namespace

// The rows the sky can show in when walls shut it out: worked out for views from over the open
// ground, every pixel below them must look at the floor or at a wall below its top, and the
// bound must be tight (a pixel just above it looks over the top); other views get the whole
// screen.
#include "platform/render/sky_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using sw::Mat4;
using sw::SkyWalls;
using sw::Vec2;
using sw::Vec3;
using sw::Vec4;

// A walled box of 120 x 160 m, 12 m high, its open ground 88 x 124 m.
SkyWalls walls() {
  SkyWalls w;
  w.min = {-60.0f, 0.0f, -80.0f};
  w.max = {60.0f, 12.0f, 80.0f};
  w.openMin = {-44.0f, -62.0f};
  w.openMax = {44.0f, 62.0f};
  return w;
}

struct View {
  Vec3 eye;
  float yaw, pitch;  // degrees: yaw from +z towards +x, pitch up
  float fov, aspect;
  Vec2 lensShift{0.0f};
  float roll = 0.0f;  // degrees, the picture turned clockwise
};

// As the renderer's camera makes it: a left-handed view of a turned object, the lens shifted.
Mat4 viewProj(const View& v) {
  const sw::Quat turn = sw::eulerDegrees(-v.pitch, v.yaw, -v.roll);
  const Mat4 view = glm::lookAtLH(v.eye, v.eye + turn * sw::kForward, turn * sw::kUp);
  Mat4 p = glm::perspectiveLH_NO(glm::radians(v.fov), v.aspect, 0.3f, 600.0f);
  p[2][0] = -v.lensShift.x;
  p[2][1] = -v.lensShift.y;
  return p * view;
}

// The view ray through the middle of pixel (x, y), rows from the bottom.
Vec3 rayThrough(const Mat4& inverse, Vec3 eye, int x, int y, int width, int height) {
  const Vec4 far = inverse * Vec4((float(x) + 0.5f) / float(width) * 2.0f - 1.0f,
                                  (float(y) + 0.5f) / float(height) * 2.0f - 1.0f, 1.0f, 1.0f);
  return Vec3(far) / far.w - eye;
}

// Whether a ray from inside the box meets the floor or leaves through a side below the top.
bool meetsWallOrFloor(const SkyWalls& w, Vec3 eye, Vec3 d) {
  auto exit = [](float from, float d, float lo, float hi) {
    if (d > 0) return (hi - from) / d;
    if (d < 0) return (lo - from) / d;
    return INFINITY;
  };
  const float side =
      std::min(exit(eye.x, d.x, w.min.x, w.max.x), exit(eye.z, d.z, w.min.z, w.max.z));
  if (d.y < 0 && (w.min.y - eye.y) / d.y <= side) return true;
  return eye.y + d.y * side < w.max.y;
}

// Checks one view on one screen: every pixel under the bound looks at a wall or the floor, and
// within a few rows above it one looks over the top. The bound, or -1 after a failure.
int checkBound(const View& v, int width, int height) {
  const SkyWalls w = walls();
  const Mat4 vp = viewProj(v);
  const Mat4 inverse = glm::inverse(vp);
  const int row = sw::lowestSkyRow(vp, v.eye, w, height);
  for (int y = 0; y < row; ++y)
    for (int x = 0; x < width; ++x)
      if (!meetsWallOrFloor(w, v.eye, rayThrough(inverse, v.eye, x, y, width, height))) {
        ADD_FAILURE() << "pixel " << x << "," << y << " below row " << row << " of " << height
                      << " looks over the walls";
        return -1;
      }
  // (Rows too near the top may all look below the edges.)
  constexpr int kNear = 6;
  if (row == 0 || row + kNear > height) return row;
  for (int y = row; y < row + kNear; ++y)
    for (int x = 0; x < width; ++x)
      if (!meetsWallOrFloor(w, v.eye, rayThrough(inverse, v.eye, x, y, width, height))) return row;
  ADD_FAILURE() << "row " << row << " of " << height << " leaves sky out above the walls";
  return -1;
}

class SkyRows : public ::testing::TestWithParam<View> {};

TEST_P(SkyRows, LeaveOutOnlyRowsThatLookAtWallsOrFloorAndNoMore) {
  for (const auto& [width, height] : {std::pair{160, 100}, std::pair{480, 216}})
    EXPECT_GT(checkBound(GetParam(), width, height), 0)
        << "a view from the open ground, its bottom edge looking down, leaves out some rows";
}

// Views from anywhere over the open ground, turned, tilted and rolled any way, through any
// lens: the bound may be 0 (the whole screen) when the view cannot tell, never too high.
TEST(SkyRowsAnyView, NeverLeaveOutARowThatLooksOverTheWalls) {
  std::mt19937 random(7);
  auto between = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  int bounded = 0;
  for (int i = 0; i < 400; ++i) {
    View v{{between(-43.0f, 43.0f), between(0.2f, 11.8f), between(-61.0f, 61.0f)},
           between(0.0f, 360.0f),
           between(-85.0f, 85.0f),
           between(30.0f, 100.0f),
           between(0.8f, 2.4f)};
    if (i % 4 == 0) v.lensShift = {between(-0.6f, 0.6f), between(-0.6f, 0.6f)};
    if (i % 3 == 0) v.roll = between(-180.0f, 180.0f);
    const int row = checkBound(v, 160, 100);
    ASSERT_GE(row, 0) << "view " << i;
    bounded += row > 0;
  }
  // Most such views look down at their bottom edge.
  EXPECT_GT(bounded, 200);
}

// The shot down the pitch, views turned to a side, a corner and back, from low and high, near
// a wall and in the open, a wide lens, a shifted one, and views down at the ground under the
// top's edges (no sky at all).
INSTANTIATE_TEST_SUITE_P(
    FromTheOpenGround, SkyRows,
    ::testing::Values(View{{0.0f, 2.86f, 32.0f}, 0.0f, -1.22f, 47.0f, 1.6f},
                      View{{25.0f, 2.86f, 45.0f}, 0.0f, -1.22f, 47.0f, 2.22f},
                      View{{-20.0f, 2.86f, 10.0f}, 80.0f, -1.22f, 47.0f, 1.6f},
                      View{{0.0f, 10.0f, -10.0f}, 0.0f, -30.0f, 47.0f, 1.6f},
                      View{{-24.0f, 10.0f, 48.0f}, 35.0f, -12.0f, 47.0f, 1.6f},
                      View{{9.0f, 6.5f, 59.5f}, 200.0f, -8.0f, 47.0f, 2.22f},
                      View{{40.0f, 1.0f, -58.0f}, -135.0f, 5.0f, 90.0f, 1.0f},
                      View{{0.0f, 11.5f, 0.0f}, 90.0f, 10.0f, 60.0f, 1.6f},
                      View{{0.0f, 2.86f, 32.0f}, 0.0f, 0.0f, 47.0f, 1.6f, {0.3f, -0.5f}},
                      View{{0.0f, 8.0f, 0.0f}, 30.0f, -60.0f, 47.0f, 1.6f},
                      View{{30.0f, 3.0f, 50.0f}, 45.0f, -5.0f, 47.0f, 1.6f}));

struct WholeSkyCase {
  const char* name;
  View view;
  bool emptyWalls;
};

class WholeSky : public ::testing::TestWithParam<WholeSkyCase> {};

TEST_P(WholeSky, ShowsOnEveryRow) {
  const WholeSkyCase& c = GetParam();
  const SkyWalls w = c.emptyWalls ? SkyWalls{} : walls();
  EXPECT_EQ(sw::lowestSkyRow(viewProj(c.view), c.view.eye, w, 100), 0);
}

// Over the top, inside a wall (the replay camera beside a ball in the stand), under the
// floor, looking up so the bottom of the screen is over the horizon, upside down, and no
// walls at all.
INSTANTIATE_TEST_SUITE_P(
    Views, WholeSky,
    ::testing::Values(
        WholeSkyCase{"overthetop", {{-30.0f, 16.0f, 24.0f}, 30.0f, -20.0f, 47.0f, 1.6f}, false},
        WholeSkyCase{"inawall", {{50.0f, 2.86f, 0.0f}, -90.0f, -1.22f, 47.0f, 1.6f}, false},
        WholeSkyCase{"behindanendwall", {{0.0f, 2.86f, 70.0f}, 180.0f, 0.0f, 47.0f, 1.6f}, false},
        WholeSkyCase{"underthefloor", {{0.0f, -1.0f, 0.0f}, 0.0f, 0.0f, 47.0f, 1.6f}, false},
        WholeSkyCase{"lookingup", {{0.0f, 2.86f, 0.0f}, 0.0f, 40.0f, 47.0f, 1.6f}, false},
        WholeSkyCase{
            "upsidedown", {{0.0f, 2.86f, 0.0f}, 0.0f, 0.0f, 47.0f, 1.6f, {}, 180.0f}, false},
        WholeSkyCase{"nowalls", {{0.0f, 2.86f, 32.0f}, 0.0f, -1.22f, 47.0f, 1.6f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

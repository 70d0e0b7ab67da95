// "Game Play" drawn by the real renderer on an offscreen GL ES context: the intro shows a
// football ground, and just after a kick the ball is seen in flight over its shadow.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game_play_fixture.h"
#include "offscreen_fixture.h"
#include "platform/core/camera.h"

namespace swtest {
namespace {

using L = PitchLayout;

bool greenish(Rgb c) {
  return c.g > 60 && c.g > c.r * 1.3 && c.g > c.b * 1.3;
}
bool skyish(Rgb c) {
  return c.b > 120 && c.b > c.r && c.b >= c.g;
}
bool whitish(Rgb c) {
  return c.r > 200 && c.g > 200 && c.b > 200;
}
int brightness(Rgb c) {
  return c.r + c.g + c.b;
}

class SceneRender : public Offscreen<GamePlayFixture> {
 protected:
  // Where a world point shows, in pixels counted from the top-left; false when off screen.
  bool project(sw::Vec3 world, int& x, int& y) {
    const sw::Vec3 s = renderer->mainCamera()->worldToScreenPoint(world, rt.screenSize());
    x = int(s.x);
    y = kHeight - 1 - int(s.y);
    return s.z > 0 && x >= 0 && x < kWidth && y >= 0 && y < kHeight;
  }
};

TEST_F(SceneRender, IntroShowsSkyStandsAndAMarkedPitch) {
  ASSERT_NO_FATAL_FAILURE(load());
  stepSeconds(3.0f);
  const auto p = sw::FrameCapture::readPixels(kWidth, kHeight);
  EXPECT_TRUE(skyish(at(p, kWidth / 2, 2)));
  int green = 0, white = 0, other = 0;
  for (int y = kHeight / 2; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgb c = at(p, x, y);
      green += greenish(c);
      white += whitish(c);
    }
  // The upper half: stands with their crowd, boards and sky, not one flat colour.
  for (int y = 0; y < kHeight / 2; ++y)
    for (int x = 0; x < kWidth; ++x) other += !greenish(at(p, x, y)) && !skyish(at(p, x, y));
  const int half = kWidth * kHeight / 2;
  EXPECT_GT(green, half / 2) << "the pitch";
  EXPECT_GT(white, 30) << "the markings";
  EXPECT_GT(other, half / 5) << "the stands";
  // The goal frame is white where the crossbar shows.
  int x, y;
  ASSERT_TRUE(project({-2.0f, L::kCrossbarY, L::kGoalLineZ}, x, y));
  bool frame = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) frame = frame || whitish(at(p, x + dx, y + dy));
  EXPECT_TRUE(frame);
}

TEST_F(SceneRender, JustAfterAKickTheBallFliesOverItsShadow) {
  ASSERT_NO_FATAL_FAILURE(startMatch());
  sw::SceneObject* ball = GamePlayProbe::ball(gc());
  ASSERT_NE(ball, nullptr);
  swipe({0.0f, 220.0f});
  ASSERT_TRUE(GamePlayProbe::kicked(gc()));
  stepSeconds(0.2f);
  const auto p = sw::FrameCapture::readPixels(kWidth, kHeight);
  const sw::Vec3 at3 = ball->position();
  EXPECT_GT(at3.y, 0.6f);
  int bx, by, sx, sy, gx, gy;
  ASSERT_TRUE(project(at3, bx, by));
  ASSERT_TRUE(project({at3.x, 0.0f, at3.z}, sx, sy));
  ASSERT_TRUE(project({at3.x + 2.0f, 0.0f, at3.z}, gx, gy));
  EXPECT_LT(by, sy) << "the ball shows above its shadow";
  EXPECT_FALSE(greenish(at(p, bx, by))) << "the ball, not grass";
  EXPECT_LT(brightness(at(p, sx, sy)), brightness(at(p, gx, gy))) << "the shadow darkens the grass";
}

}  // namespace
}  // namespace swtest

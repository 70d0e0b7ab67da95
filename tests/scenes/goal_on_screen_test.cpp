// The shot view at phone and tablet shapes: the goal mouth takes a large share of the screen's
// width while the ball stays whole on screen below it. The camera's pose behind the ball is the
// match's (level, 7.5 m behind, 2.86 m up), so only the lens is ours to choose.

#include <gtest/gtest.h>

#include <cstdio>

#include "match_fixture.h"
#include "platform/core/camera.h"

namespace swtest {
namespace {

using L = PitchLayout;

class GoalOnScreen : public MatchFixture {};

TEST_F(GoalOnScreen, TheGoalIsWideAndTheBallWholeFromTheCentralSpots) {
  ASSERT_NO_FATAL_FAILURE(startMatch());
  sw::SceneObject& cam = camera();
  const sw::Camera& lens = *cam.get<sw::Camera>();
  struct View {
    const char* name;
    sw::Vec3 ball;
    bool fromSpawn;  // the camera as a spawn puts it; otherwise where the intro skip left it
  };
  const View views[] = {{"first ball", L::kBallHome, false},
                        {"spawn point 3", L::kSpawnPoints[3], true}};
  struct Screen {
    sw::Vec2 size;
    float firstBallShare, spawnShare;  // the least share of the width the mouth may take
  };
  const Screen screens[] = {
      {{1280, 800}, 0.40f, 0.33f}, {{1920, 1080}, 0.36f, 0.30f}, {{2400, 1080}, 0.29f, 0.24f}};
  const sw::Vec3 skipPose = cam.position();
  const sw::Quat skipTurn = cam.rotation();
  for (const View& v : views) {
    if (v.fromSpawn) {
      cam.setPosition({v.ball.x, L::kCameraHeight, v.ball.z - Pitch::kCameraBehindBall});
      cam.setRotation(sw::identityRotation());
    } else {
      cam.setPosition(skipPose);
      cam.setRotation(skipTurn);
    }
    for (const Screen& s : screens) {
      SCOPED_TRACE(std::string(v.name) + " at " + std::to_string(int(s.size.x)) + "x" +
                   std::to_string(int(s.size.y)));
      const sw::Vec3 left = lens.worldToScreenPoint({-L::kFrameOuterX, 0.0f, L::kGoalLineZ}, s.size);
      const sw::Vec3 right = lens.worldToScreenPoint({L::kFrameOuterX, 0.0f, L::kGoalLineZ}, s.size);
      const float share = (right.x - left.x) / s.size.x;
      std::printf("%s %.0fx%.0f: goal mouth %.1f%% of the width\n", v.name, double(s.size.x),
                  double(s.size.y), double(share * 100.0f));
      EXPECT_GE(share, v.fromSpawn ? s.spawnShare : s.firstBallShare);
      // The ball's lowest and highest points: on screen, and under the foot of the goal.
      const sw::Vec3 bottom = lens.worldToScreenPoint(v.ball - sw::Vec3(0, L::kBallRadius, 0), s.size);
      const sw::Vec3 top = lens.worldToScreenPoint(v.ball + sw::Vec3(0, L::kBallRadius, 0), s.size);
      EXPECT_GT(bottom.z, 0.0f);
      EXPECT_GE(bottom.y, 0.0f);
      EXPECT_LT(top.y, left.y);
      EXPECT_GE(bottom.x, 0.0f);
      EXPECT_LE(bottom.x, s.size.x);
    }
  }
}

}  // namespace
}  // namespace swtest

// The shot view at phone and tablet shapes: the goal mouth takes a large share of the screen's
// width while the ball stays whole on screen below it, and the kicked ball stays in view. The
// camera's pose behind the ball is the match's (level, 7.5 m behind, 2.86 m up), so only the
// lens is ours to choose: a narrower, shifted one while aiming, the wide one in flight.

#include <gtest/gtest.h>

#include <cstdio>

#include "game_play_fixture.h"
#include "platform/core/camera.h"

namespace swtest {
namespace {

using L = PitchLayout;

class GoalOnScreen : public GamePlayFixture {};

TEST_F(GoalOnScreen, TheGoalIsWideAndTheBallWholeFromTheCentralSpots) {
  ASSERT_NO_FATAL_FAILURE(startMatch());
  sw::SceneObject& cam = camera();
  const sw::Camera& lens = *cam.get<sw::Camera>();
  const float wideLens = lens.fieldOfView;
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
      {{1280, 800}, 0.40f, 0.40f}, {{1920, 1080}, 0.40f, 0.40f}, {{2400, 1080}, 0.40f, 0.40f}};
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
      rt.setScreenSize(s.size);
      stepSeconds(1.0f);  // the aiming lens settles
      EXPECT_LE(lens.fieldOfView, wideLens);
      const sw::Vec3 left =
          lens.worldToScreenPoint({-L::kFrameOuterX, 0.0f, L::kGoalLineZ}, s.size);
      const sw::Vec3 right =
          lens.worldToScreenPoint({L::kFrameOuterX, 0.0f, L::kGoalLineZ}, s.size);
      const float share = (right.x - left.x) / s.size.x;
      std::printf("%s %.0fx%.0f: goal mouth %.1f%% of the width\n", v.name, double(s.size.x),
                  double(s.size.y), double(share * 100.0f));
      EXPECT_GE(share, v.fromSpawn ? s.spawnShare : s.firstBallShare);
      // The ball's lowest and highest points: on screen, and under the foot of the goal.
      const sw::Vec3 bottom =
          lens.worldToScreenPoint(v.ball - sw::Vec3(0, L::kBallRadius, 0), s.size);
      const sw::Vec3 top = lens.worldToScreenPoint(v.ball + sw::Vec3(0, L::kBallRadius, 0), s.size);
      EXPECT_GT(bottom.z, 0.0f);
      EXPECT_GE(bottom.y, 0.0f);
      EXPECT_LT(top.y, left.y);
      EXPECT_GE(bottom.x, 0.0f);
      EXPECT_LE(bottom.x, s.size.x);
    }
  }
}

// The kick hands the view back to the wide lens quickly enough that the ball never leaves the
// picture on its way to the goal, from whichever spot it is kicked.
TEST_F(GoalOnScreen, TheKickedBallStaysInViewUntilTheGoalLine) {
  const sw::Vec2 screens[] = {{1280, 800}, {2400, 1080}};
  // Swipes in the 1280x800 reference space: straight, both far corners, low, a curler.
  const sw::Vec2 swipes[] = {{0, 240}, {-100, 240}, {100, 240}, {0, 130}, {-60, 190}, {80, 200}};
  for (const sw::Vec2 size : screens) {
    resetSharedState();  // a fresh match on each screen
    Constants::CURRENT_MODE = names::kTargetMode;
    rt.setScreenSize(size);
    ASSERT_NO_FATAL_FAILURE(startMatch());
    const sw::Camera& lens = *camera().get<sw::Camera>();
    for (const sw::Vec2 d : swipes) {
      SCOPED_TRACE(testing::Message()
                   << int(size.x) << "x" << int(size.y) << ", swipe " << d.x << ", " << d.y);
      for (int i = 0; i < 400 && !GamePlayProbe::canKick(gc()); ++i) step();
      ASSERT_TRUE(GamePlayProbe::canKick(gc()));
      stepSeconds(0.5f);  // the aiming lens has settled
      const sw::Vec2 from{size.x * 0.5f, size.y * 0.15f};
      swipe({d.x * size.x / 1280.0f, d.y * size.y / 800.0f}, from);
      ASSERT_TRUE(GamePlayProbe::kicked(gc()));
      for (int f = 0; f < 150; ++f) {
        const sw::SceneObject* ball = GamePlayProbe::ball(gc());
        if (!ball || ball->position().z >= L::kGoalLineZ || raisedOutcome() != Outcome::None) break;
        const sw::Vec3 p = lens.worldToScreenPoint(ball->position(), size);
        ASSERT_GT(p.z, 0.0f) << "frame " << f;
        ASSERT_TRUE(p.x >= 0.0f && p.x <= size.x && p.y >= 0.0f && p.y <= size.y)
            << "frame " << f << ": the ball shows at " << p.x << ", " << p.y;
        step();
      }
    }
  }
}

}  // namespace
}  // namespace swtest

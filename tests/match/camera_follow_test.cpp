// The camera follow after a kick, and cammove.

#include "match_scene.h"

namespace swtest {
namespace {

class CameraFollow : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    load();
    skipToPlay();
    ASSERT_NE(ball(), nullptr);
  }
  // Puts the ball (at rest on the ground) and the camera somewhere and starts the follow.
  void place(sw::Vec3 cameraAt, float ballX, float ballZ) {
    ball()->setPosition({ballX, kBallRadius, ballZ});
    ballBody().setVelocity(sw::Vec3(0.0f));
    camera().setPosition(cameraAt);
    gc().boolcammove = true;
  }
};

// One 0.02 s frame closes 4% of the way sideways (2 per second) and 1% of the way along the
// pitch (0.5 per second), towards the ball or towards where the camera settles; the numbers
// are worked out by hand, not by the game's own arithmetic.
TEST_F(CameraFollow, OneFrameTable) {
  struct Case {
    float camX, camZ, ballX, ballZ;
    float wantX, wantZ;  // the camera after the frame
  };
  const Case cases[] = {
      {0.0f, 32.0f, 10.0f, 30.0f, 0.4f, 31.98f},        // follows the ball both ways
      {20.0f, 32.0f, 30.0f, 50.0f, 20.4f, 32.18f},      // 20 itself still follows
      {-20.0f, 39.9f, -30.0f, 50.0f, -20.4f, 40.001f},  // just short of 40
      {20.5f, 32.0f, 0.0f, 50.0f, 20.68f, 32.18f},      // past 20: towards 25, not the ball
      {-21.0f, 32.0f, 0.0f, 50.0f, -21.16f, 32.18f},    // past -20: towards -25
      {3.0f, 40.0f, 3.0f, 30.0f, 3.0f, 40.05f},         // z at 40: towards 45, not the ball
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.camX << ", " << c.camZ);
    place({c.camX, 2.86f, c.camZ}, c.ballX, c.ballZ);
    rt.frame(0.02f);
    EXPECT_NEAR(camera().position().x, c.wantX, 1e-4f);
    EXPECT_NEAR(camera().position().z, c.wantZ, 1e-4f);
    EXPECT_FLOAT_EQ(camera().position().y, 2.86f);
    EXPECT_TRUE(gc().boolcammove);
  }
}

TEST_F(CameraFollow, PastTwentyTheCameraStaysNear25UntilTheNextBall) {
  place({0.0f, 2.86f, 32.0f}, 35.0f, 30.0f);
  seconds(10.0);
  EXPECT_NEAR(camera().position().x, 25.0f, 0.01f);
  // It left the ball for good: the ball coming back does not bring it back.
  ball()->setPosition({0.0f, kBallRadius, 30.0f});
  seconds(3.0);
  EXPECT_NEAR(camera().position().x, 25.0f, 0.01f);
  rt.scene()->destroy(*ball());
  gc().InstantiateBallRandomly();
  rt.frame(kDt);
  EXPECT_FALSE(gc().boolcammove);
  EXPECT_NEAR(camera().position().x, ball()->position().x, 1e-4f);
}

TEST_F(CameraFollow, TheApproachTo45NeverEndsTheFollowInOrdinaryFrames) {
  place({0.0f, 2.86f, 41.0f}, 0.0f, 30.0f);
  frames(600, 1.0f / 3.0f);  // the longest frame there is
  EXPECT_TRUE(gc().boolcammove);
  EXPECT_LT(camera().position().z, 45.0f);
  EXPECT_GT(camera().position().z, 44.99f);
}

TEST_F(CameraFollow, AFrameFactorOfOneEndsTheFollowAt45) {
  place({0.0f, 2.86f, 41.0f}, 0.0f, 30.0f);
  // A frame of two game seconds: 1/3 s at a time scale of 6.
  rt.setTimeScale(6.0f);
  rt.frame(1.0f / 3.0f);
  rt.setTimeScale(1.0f);
  EXPECT_FALSE(gc().boolcammove);
  EXPECT_FLOAT_EQ(camera().position().z, 45.0f);
}

TEST_F(CameraFollow, AKickStartsTheFollow) {
  const sw::Vec3 before = camera().position();
  swipe({600, 100}, {640, 400});
  ASSERT_TRUE(gc().boolcammove);
  seconds(0.5);
  // The ball flies towards the goal; the camera moves after it.
  EXPECT_GT(camera().position().z, before.z);
}

TEST_F(CameraFollow, CammoveGlidesToValAnd45) {
  const float y = camera().position().y;
  gc().cammove(7.0f);
  seconds(1.0);
  EXPECT_LT(camera().position().z, 45.0f);
  seconds(1.0 + kDt);
  EXPECT_TRUE(near(camera().position(), {7.0f, y, 45.0f}, 1e-4f));
}

}  // namespace
}  // namespace swtest

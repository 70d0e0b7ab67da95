// The targets and the ball as a player finds them at phone size, on the real scene with real
// physics: every target's rim breathes slowly and flares when the ball enters it, and the
// ball in flight carries a dark halo turned to the camera, gone once it stops.

#include <gtest/gtest.h>

#include <algorithm>

#include "looks/ball_outline.h"
#include "looks/hit_pulse.h"
#include "looks/target_glow.h"
#include "platform/core/camera.h"
#include "shot_runner.h"

namespace swtest {
namespace {

class TargetAndBallLooks : public ShotRunner {
 protected:
  sw::SceneObject& rimOf(const char* target) {
    sw::SceneObject* rim = object(target).get<TargetGlow>()->rim.get();
    EXPECT_NE(rim, nullptr);
    return *rim;
  }
};

TEST_F(TargetAndBallLooks, EveryTargetHasABreathingRimThatFlaresWhenStruck) {
  for (const char* t : {names::kTargetLarge, names::kTargetMedium, names::kTargetSmall,
                        names::kTargetClock, names::kPlusTen}) {
    SCOPED_TRACE(t);
    ASSERT_NE(object(t).get<TargetGlow>(), nullptr);
    // The face is the part the hit pulse moves.
    const sw::SceneObject* face = object(t).get<HitPulse>()->parts.front().get();
    EXPECT_GT(rimOf(t).localScale().x, 1.3f * face->localScale().x) << "larger than the face";
  }
  // A slow breath: a few per cent of its size over a second and a half.
  sw::SceneObject& rim = rimOf(names::kTargetMedium);
  float low = 1e9f, high = 0.0f;
  for (int f = 0; f < int(1.6f / kDt); ++f) {
    step();
    low = std::min(low, rim.localScale().x);
    high = std::max(high, rim.localScale().x);
  }
  EXPECT_GT(high / low, 1.04f);
  EXPECT_LT(high / low, 1.12f);

  // Struck, it flares well past its breath, then settles back into it.
  const ShotResult r = shoot({-1, {-36.0f, 195.0f}, 0, 0.0f, 0.0f}, false);
  ASSERT_EQ(r.firstCounted, Outcome::Medium) << outcomeName(r.firstCounted);
  float flare = 0.0f;
  for (int f = 0; f < 10; ++f) {
    step();
    flare = std::max(flare, rim.localScale().x);
  }
  EXPECT_GT(flare, high * 1.25f);
  step(int(1.0f / kDt));
  EXPECT_LT(rim.localScale().x, high * 1.01f);
}

TEST_F(TargetAndBallLooks, TheBallInFlightHasAHaloFacingTheCamera) {
  ASSERT_TRUE(readyForKick());
  sw::SceneObject* ball = GamePlayProbe::ball(gc());
  sw::SceneObject* halo = nullptr;
  for (sw::SceneObject* c : ball->children())
    if (c->name() == "outline") halo = c;
  ASSERT_NE(halo, nullptr);
  EXPECT_FALSE(halo->activeSelf()) << "a ball on the spot has none";
  swipe({0.0f, 180.0f});
  step(10);
  ASSERT_TRUE(halo->activeSelf());
  const sw::Vec3 eye = sw::findMainCamera(scene())->object().position();
  const sw::Vec3 toBall = glm::normalize(ball->position() - eye);
  // Just behind the ball, its face turned to the camera, wider than the ball.
  EXPECT_GT(glm::dot(halo->position() - ball->position(), toBall), 0.0f);
  EXPECT_GT(glm::dot(halo->rotation() * sw::kForward, toBall), 0.99f);
  EXPECT_GT(halo->localScale().x, 2.0f * PitchLayout::kBallRadius);
}

}  // namespace
}  // namespace swtest

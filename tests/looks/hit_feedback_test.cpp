// What a player sees on a hit, on the real scene with real physics: the ball streaks while it
// flies and not once it has stopped, a struck target bursts and settles back, and a goal
// ripples the net and lets it settle.

#include <gtest/gtest.h>

#include "looks/hit_pulse.h"
#include "platform/render/line_renderer.h"
#include "shot_runner.h"

namespace swtest {
namespace {

using L = PitchLayout;

class HitFeedback : public ShotRunner {
 protected:
  // The first mesh part that the object's pulse moves.
  static sw::SceneObject* part(sw::SceneObject& o) {
    auto* pulse = o.get<HitPulse>();
    return pulse && !pulse->parts.empty() ? pulse->parts.front().get() : nullptr;
  }
};

TEST_F(HitFeedback, TheBallStreaksOnlyWhileItFlies) {
  ASSERT_TRUE(readyForKick());
  sw::SceneObject* ball = GamePlayProbe::ball(gc());
  auto* streak = ball->get<sw::LineRenderer>();
  ASSERT_NE(streak, nullptr);
  EXPECT_LT(streak->positionCount(), 2) << "a ball on the spot has no streak";
  swipe({0.0f, 180.0f});
  step(10);
  ASSERT_GE(streak->positionCount(), 2);
  // The streak trails the ball: its head is the ball, its tail nearer the kicker.
  const auto points = streak->positions();
  EXPECT_LT(glm::length(points.back() - ball->position()), 0.5f);
  EXPECT_LT(points.front().z, points.back().z);
  EXPECT_LT(glm::length(points.back() - points.front()), 5.0f) << "a short streak";
}

TEST_F(HitFeedback, AStruckTargetBurstsAndTheNetRipplesThenBothSettle) {
  struct Case {
    Shot shot;
    Outcome outcome;
    const char* pulsing;  // the object whose parts move
  };
  const Case cases[] = {
      {{-1, {0.0f, 140.0f}, 0, 0.0f, 0.0f}, Outcome::Large, names::kTargetLarge},
      {{-1, {-36.0f, 195.0f}, 0, 0.0f, 0.0f}, Outcome::Medium, names::kTargetMedium},
      {{-1, {0.0f, 180.0f}, 0, 0.0f, L::kSweepHalfWidth}, Outcome::Goal, names::kGoalVolume},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(outcomeName(c.outcome));
    sw::SceneObject& pulsing = object(c.pulsing);
    sw::SceneObject* shown = part(pulsing);
    ASSERT_NE(shown, nullptr);
    const sw::Vec3 restScale = shown->localScale(), restAt = shown->localPosition();
    // Run the shot until its first counted touch, then watch the part for a second.
    const ShotResult r = shoot(c.shot, false);
    ASSERT_EQ(r.firstCounted, c.outcome) << outcomeName(r.firstCounted);
    float moved = 0.0f;
    for (int f = 0; f < int(1.0f / kDt); ++f) {
      step();
      moved = std::max({moved, glm::length(shown->localScale() - restScale),
                        glm::length(shown->localPosition() - restAt)});
    }
    EXPECT_GT(moved, 0.05f) << "nothing moved";
    EXPECT_EQ(shown->localScale(), restScale);
    EXPECT_EQ(shown->localPosition(), restAt);
  }
}

}  // namespace
}  // namespace swtest

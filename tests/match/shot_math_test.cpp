// The match's arithmetic on fixed numbers: the kick gate and force, the swing pushes, the
// camera follow's step and the points of an outcome.

#include "match/shot_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

namespace {

// Checks the shot arithmetic on its own, with no scene or runtime behind it. Apart from the
// outcome points, each test walks a local table of inputs and expected results, so a new case is a
// new row. The tests share nothing but the two constants here and can run in any order.
constexpr float kInf = std::numeric_limits<float>::infinity();
// Ordered comparisons with a NaN come out false, so a gate that only looks for reasons to reject
// would let it through. The table puts one on each axis.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

TEST(ShotMath, KickGate) {
  struct Case {
    sw::Vec2 swipe;
    bool kicks;
  };
  // The finite rows fit two conditions: longer than 70 and pointing up. (-70, 1) is about 70.007
  // long and kicks, while (71, 0) is long enough but has no rise.
  const Case cases[] = {
      {{0, 70}, false},
      {{0, 71}, true},
      {{-70, 1}, true},
      {{71, 0}, false},
      {{0, -200}, false},
      {{-40, 20}, false},
      {{1100, 650}, true},
      // Past the float range a swipe is no swipe.
      {{0, kInf}, false},
      {{kInf, 100}, false},
      {{-kInf, kInf}, false},
      {{kNan, 100}, false},
      {{0, kNan}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shot::swipeKicks(c.swipe), c.kicks) << c.swipe.x << ", " << c.swipe.y;
}

TEST(ShotMath, KickForce) {
  struct Case {
    sw::Vec2 swipe;
    float ballZ;
    sw::Vec3 force;
  };
  // The rows fit 40 per unit sideways and 400 times the rise, which is y / 40 held within 3 to 6.
  // For y = 200 that is 5, so 2000. Forward grows with the ball's z: 3600 at 0, 5600 at 30.
  const Case cases[] = {
      // Clamped to 100 sideways and 800 up; the rise then clamps to 6.
      {{300, 1000}, 30.0f, {4000, 2400, 5600}},
      // A small rise still lifts by 3.
      {{-50, 100}, 36.0f, {-2000, 1200, 6000}},
      {{-300, 200}, 0.0f, {-4000, 2000, 3600}},
      {{0, 160}, -6.0f, {0, 1600, 3200}},
  };
  for (const Case& c : cases) {
    const sw::Vec3 f = shot::kickForce(shot::clampSwipe(c.swipe), c.ballZ);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(f[i], c.force[i]) << c.swipe.x << " axis " << i;
  }
}

TEST(ShotMath, SwingPushes) {
  int total = 0;
  float lastDelay = 0;
  for (const shot::SwingPush& p : shot::kSwingPushes) {
    total += p.multiplier;
    lastDelay = std::max(lastDelay, p.delay);
  }
  EXPECT_EQ(std::size(shot::kSwingPushes), 14u);
  // The sum notices a changed multiplier that the row count alone would miss.
  EXPECT_EQ(total, 570);
  // The first row acts last.
  EXPECT_EQ(shot::kSwingPushes[0].delay, lastDelay);

  struct Case {
    float factor;
    int multiplier, size;
  };
  // Truncated, not rounded.
  const Case cases[] = {
      {0.55f, 20, 11}, {0.55f, 10, 5}, {3.0f, 80, 240}, {0.0f, 80, 0}, {2.999f, 10, 29}};
  for (const Case& c : cases)
    EXPECT_EQ(shot::swingPushSize(c.factor, c.multiplier), c.size) << c.factor;
  // Type 0 pushes towards negative x; 1 and the further value 2 both push the other way.
  EXPECT_EQ(shot::swingPushX(0, 5), -5.0f);
  EXPECT_EQ(shot::swingPushX(1, 5), 5.0f);
  EXPECT_EQ(shot::swingPushX(2, 5), 5.0f);
}

TEST(ShotMath, FollowStep) {
  struct Case {
    const char* why;
    sw::Vec3 camera;
    bool hasBall;
    sw::Vec3 ball;
    float dt;
    sw::Vec3 want;
    bool done;
  };
  // The rows fit a blend of 2 * dt on x and dt / 2 on z. With dt 0.25, x goes half way (0 to 5 of
  // 10) and z an eighth (32 to 31.75 towards 30). The camera's own height is kept.
  const Case cases[] = {
      {"follows the ball", {0, 2.86f, 32}, true, {10, 0.1f, 30}, 0.25f, {5, 2.86f, 31.75f}, false},
      {"past 20 settles at 25",
       {20.5f, 2, 32},
       true,
       {0, 0, 50},
       0.25f,
       {22.75f, 2, 34.25f},
       false},
      {"past -20 settles at -25", {-21, 2, 32}, true, {0, 0, 50}, 0.25f, {-23, 2, 34.25f}, false},
      {"from z 40 settles at 45", {3, 2, 40}, true, {3, 0, 30}, 0.25f, {3, 2, 40.625f}, false},
      {"a factor of one reaches 45", {0, 2, 41}, true, {7, 0, 30}, 2.0f, {7, 2, 45}, true},
      {"no ball: stays", {5, 2, 30}, false, {}, 0.25f, {5, 2, 30}, false},
      {"no ball: still settles", {22, 2, 30}, false, {}, 0.25f, {23.5f, 2, 30}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const shot::FollowStep s =
        shot::followStep(c.camera, c.hasBall ? std::optional(c.ball) : std::nullopt, c.dt);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.position[i], c.want[i]) << "axis " << i;
    EXPECT_EQ(s.done, c.done);
  }
}

TEST(ShotMath, OutcomePointsByPrecedence) {
  // Each call clears one more leading flag, so the first true flag must decide whatever follows
  // it.
  EXPECT_EQ(shot::outcomePoints(true, true, true, true), 10);
  EXPECT_EQ(shot::outcomePoints(false, true, true, true), 100);
  EXPECT_EQ(shot::outcomePoints(false, false, true, true), 500);
  EXPECT_EQ(shot::outcomePoints(false, false, false, true), 1000);
  EXPECT_EQ(shot::outcomePoints(false, false, false, false), 0);
}

}  // namespace

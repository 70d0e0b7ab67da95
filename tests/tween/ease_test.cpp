/*
 * Checks the easing function sw::ease, which maps a time from 0 to 1 to a progress value. Some
 * tests walk over the whole enumeration or a listed family and check shared rules: exact ends, the
 * half-way point, no turning back. Others compare single values with results worked out by hand,
 * or sample a curve finely for its lowest and highest value. The tests share no state, so their
 * order does not matter.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using sw::Ease;
using sw::ease;

// Relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
Ease easeAt(std::size_t i) {
  return static_cast<Ease>(i);
}

// Equality is deliberate, as a bare formula can miss its end: 2^(10(t - 1)) gives 1/1024 at t = 0,
// not 0.
TEST(Ease, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (std::size_t i = 0; i < sw::kEaseCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ease(easeAt(i), 0.0f), 0.0f);
    EXPECT_EQ(ease(easeAt(i), 1.0f), 1.0f);
    // Times outside the tween are pinned to its ends.
    EXPECT_EQ(ease(easeAt(i), -0.5f), 0.0f);
    EXPECT_EQ(ease(easeAt(i), 1.5f), 1.0f);
  }
}

TEST(Ease, ValuesWorkedOutByHand) {
  // Both the sine and the cosine of 45 degrees, which the sine eases reach at half time.
  const float rootHalf = std::sqrt(0.5f);
  // An InOut ease at 0.25 is half its In form at 0.5: for QuadInOut, 0.25 / 2 = 0.125. At 0.75 it
  // mirrors that, 1 - 0.125 = 0.875. BounceInOut starts from BounceOut at 0.5, which is 0.765625.
  struct Case {
    Ease e;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::QuadIn, 0.5f, 0.25f},
      {Ease::QuadOut, 0.5f, 0.75f},
      {Ease::QuadInOut, 0.25f, 0.125f},
      {Ease::QuadInOut, 0.75f, 0.875f},
      {Ease::CubicIn, 0.5f, 0.125f},
      {Ease::CubicOut, 0.5f, 0.875f},
      {Ease::CubicInOut, 0.25f, 0.0625f},
      {Ease::QuartIn, 0.5f, 0.0625f},
      {Ease::QuartOut, 0.5f, 0.9375f},
      {Ease::QuartInOut, 0.25f, 0.03125f},
      {Ease::QuintIn, 0.5f, 0.03125f},
      {Ease::QuintOut, 0.5f, 0.96875f},
      {Ease::QuintInOut, 0.25f, 0.015625f},
      {Ease::SineIn, 0.5f, 1.0f - rootHalf},
      {Ease::SineOut, 0.5f, rootHalf},
      {Ease::SineInOut, 0.25f, (1.0f - rootHalf) / 2.0f},
      {Ease::ExpoIn, 0.5f, 1.0f / 32.0f},
      {Ease::ExpoOut, 0.5f, 1.0f - 1.0f / 32.0f},
      {Ease::ExpoOut, 0.1f, 0.5f},
      {Ease::ExpoInOut, 0.25f, 1.0f / 64.0f},
      {Ease::CircIn, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::CircOut, 0.5f, std::sqrt(0.75f)},
      {Ease::CircInOut, 0.25f, (1.0f - std::sqrt(0.75f)) / 2.0f},
      // Elastic: 2^-1 * sin(pi/6) away from the end.
      {Ease::ElasticOut, 0.1f, 1.25f},
      {Ease::ElasticIn, 0.9f, -0.25f},
      // Bounce lands at 1 on each of its bounces.
      {Ease::BounceOut, 1.0f / 2.75f, 1.0f},
      {Ease::BounceOut, 2.0f / 2.75f, 1.0f},
      {Ease::BounceOut, 2.5f / 2.75f, 1.0f},
      {Ease::BounceOut, 0.5f / 2.75f, 0.25f},
      {Ease::BounceIn, 1.0f - 1.0f / 2.75f, 0.0f},
      {Ease::BounceInOut, 0.25f, (1.0f - 0.765625f) / 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << int(c.e) << " at " << c.t);
    EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-5f);
  }
}

// The two halves of an InOut ease join here, so a wrong scale or offset in either would show as a
// jump.
TEST(Ease, EveryInOutIsHalfWayAtHalfTime) {
  for (Ease e :
       {Ease::QuadInOut, Ease::CubicInOut, Ease::QuartInOut, Ease::QuintInOut, Ease::SineInOut,
        Ease::ExpoInOut, Ease::CircInOut, Ease::BackInOut, Ease::ElasticInOut, Ease::BounceInOut}) {
    SCOPED_TRACE(int(e));
    EXPECT_NEAR(ease(e, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(Ease, PlainEasesNeverTurnBackNorLeaveTheRange) {
  const Ease plain[] = {Ease::Linear,     Ease::QuadIn,     Ease::QuadOut,    Ease::QuadInOut,
                        Ease::CubicIn,    Ease::CubicOut,   Ease::CubicInOut, Ease::QuartIn,
                        Ease::QuartOut,   Ease::QuartInOut, Ease::QuintIn,    Ease::QuintOut,
                        Ease::QuintInOut, Ease::SineIn,     Ease::SineOut,    Ease::SineInOut,
                        Ease::ExpoIn,     Ease::ExpoOut,    Ease::ExpoInOut,  Ease::CircIn,
                        Ease::CircOut,    Ease::CircInOut};
  for (Ease e : plain) {
    SCOPED_TRACE(int(e));
    // Starting at 0 also keeps the first sample from falling below the range. The 1e-6 allows for
    // rounding between neighbouring samples; the upper limit of 1 has no such slack.
    float previous = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
      const float v = ease(e, float(i) / 1000.0f);
      ASSERT_GE(v, previous - 1e-6f) << "at " << i;
      ASSERT_LE(v, 1.0f);
      previous = v;
    }
  }
}

// The lowest (or highest) value over a fine sampling of the tween.
float extreme(Ease e, bool lowest) {
  // The starting value never decides the result, because the samples include both ends, where the
  // eases give 0 and 1. The lowest is therefore at most 0 and the highest at least 1.
  float best = lowest ? 1.0f : 0.0f;
  for (int i = 0; i <= 10000; ++i) {
    const float v = ease(e, float(i) / 10000.0f);
    best = lowest ? std::min(best, v) : std::max(best, v);
  }
  return best;
}

TEST(Ease, BackPullsBackAboutTenPercentBeforeGoingAndOvershootsAsMuchAtTheEnd) {
  EXPECT_NEAR(extreme(Ease::BackIn, true), -0.1000f, 5e-4f);
  EXPECT_NEAR(extreme(Ease::BackOut, false), 1.1000f, 5e-4f);
  // BackIn squeezed into half the range would dip only about 0.05, so these bounds ask for a
  // stronger swing than plain halving gives.
  EXPECT_LT(extreme(Ease::BackInOut, true), -0.05f);
  EXPECT_GT(extreme(Ease::BackInOut, false), 1.05f);
}

TEST(Ease, ElasticSwingsPastTheEndsAndBounceStaysInside) {
  EXPECT_LT(extreme(Ease::ElasticIn, true), -0.2f);
  EXPECT_GT(extreme(Ease::ElasticOut, false), 1.2f);
  for (Ease e : {Ease::BounceIn, Ease::BounceOut, Ease::BounceInOut}) {
    // The lowest sample cannot be above 0, so this holds only if the curve never dips below its
    // start.
    EXPECT_GE(extreme(e, true), 0.0f);
    EXPECT_LE(extreme(e, false), 1.0f + 1e-6f);
  }
  // Bounce out dips between its landings.
  EXPECT_NEAR(ease(Ease::BounceOut, 1.5f / 2.75f), 0.75f, 1e-5f);
}

}  // namespace

/*
 * Computes a tween's progress from its elapsed fraction, with one formula per curve and no stored
 * state. ease pins both ends first, so the formulas see t strictly between 0 and 1, along with u =
 * 1 - t. An Out curve is its In curve turned about the centre, 1 - in(1 - t), and an InOut curve
 * joins a half-size In to a half-size Out at t = 0.5.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace sw {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOut halves the curve's height, so it needs a larger factor to keep the dip near 0.1, the depth
// kBack gives BackIn.
constexpr float kBackInOut = kBack * 1.525f;
// One wave spans 3 units of 10t, or 0.3 of the tween; the InOut wave spans 4.5 units of 20t, or
// 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of equal curvature, each shifted to its own lowest point. Since n = d * d,
// neighbours meet at 1. For t = 0.5 the second applies: t becomes about -0.0455, giving 0.015625 +
// 0.75 = 0.765625.
float bounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float pow2(float x) {
  return std::exp2(x);
}

}  // namespace

float ease(Ease e, float t) {
  // The formulas miss their ends by rounding (and Expo by design): pin them, so a finished
  // tween lands exactly on its target.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float u = 1.0f - t;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return t * t;
    case Ease::QuadOut:
      return 1.0f - u * u;
    case Ease::QuadInOut:
      // Each half is the In or Out curve at double speed and half height: (2t)^2 / 2 = 2t^2. So
      // 0.25 gives 0.125 and 0.75 gives 0.875; the factors 4, 8 and 16 below arise the same way.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::CubicIn:
      return t * t * t;
    case Ease::CubicOut:
      return 1.0f - u * u * u;
    case Ease::CubicInOut:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::QuartIn:
      return t * t * t * t;
    case Ease::QuartOut:
      return 1.0f - u * u * u * u;
    case Ease::QuartInOut:
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    case Ease::QuintIn:
      return t * t * t * t * t;
    case Ease::QuintOut:
      return 1.0f - u * u * u * u * u;
    case Ease::QuintInOut:
      return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - 16.0f * u * u * u * u * u;
    case Ease::SineIn:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::SineOut:
      return std::sin(t * kPi / 2.0f);
    case Ease::SineInOut:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::ExpoIn:
      return pow2(10.0f * t - 10.0f);
    case Ease::ExpoOut:
      return 1.0f - pow2(-10.0f * t);
    case Ease::ExpoInOut:
      return t < 0.5f ? pow2(20.0f * t - 10.0f) / 2.0f : (2.0f - pow2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::CircIn:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::CircOut:
      return std::sqrt(1.0f - u * u);
    case Ease::CircInOut:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - 4.0f * u * u) + 1.0f) / 2.0f;
    case Ease::BackIn:
      // The bracket is negative until t is about 0.63, which pulls the start backwards: t = 0.5
      // gives about -0.088.
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::BackOut:
      return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
    case Ease::BackInOut: {
      const float a = 2.0f * t, b = 2.0f * u;
      return t < 0.5f ? a * a * ((kBackInOut + 1.0f) * a - kBackInOut) / 2.0f
                      : 1.0f - b * b * ((kBackInOut + 1.0f) * b - kBackInOut) / 2.0f;
    }
    case Ease::ElasticIn:
      return -pow2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::ElasticOut:
      return pow2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::ElasticInOut: {
      const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -pow2(20.0f * t - 10.0f) * wave / 2.0f
                      : pow2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
    }
    case Ease::BounceIn:
      return 1.0f - bounceOut(u);
    case Ease::BounceOut:
      return bounceOut(t);
    case Ease::BounceInOut:
      // Each half is stretched to 0..1 for bounceOut: t = 0.25 gives (1 - 0.765625) / 2, about
      // 0.117.
      return t < 0.5f ? (1.0f - bounceOut(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + bounceOut(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enumerators, which then acts as Linear.
  return t;
}

}  // namespace sw

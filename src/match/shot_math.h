#pragma once
// The match's arithmetic and its tables, apart from the scene, so each number can be checked
// on its own: the kick gate and force, the fourteen swing pushes, the camera follow's step and
// the points of an outcome.

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/math.h"

namespace shot {

// Swipes are measured in the GUI's reference screen, so a gesture means the same on every
// screen size.
inline constexpr float kReferenceWidth = 1280.0f, kReferenceHeight = 800.0f;

// A screen point (pixels, origin bottom-left) in reference pixels.
inline sw::Vec3 toReference(sw::Vec3 screenPoint, sw::Vec2 screenSize) {
  if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return screenPoint;
  return {screenPoint.x * kReferenceWidth / screenSize.x,
          screenPoint.y * kReferenceHeight / screenSize.y, screenPoint.z};
}

// Swipes of this length in reference pixels or shorter never kick.
inline constexpr float kMinSwipe = 70.0f;
// The kick's force is scaled by this many newtons per unit (it acts for one 0.02 s step).
inline constexpr float kKickScale = 400.0f;

// A swipe (end minus start, reference pixels, y up) kicks when it is longer than kMinSwipe and
// rises. A non-finite one never does: it would push the ball to NaN, where it never reaches an
// outcome and the match waits on it for good.
inline bool swipeKicks(sw::Vec2 swipe) {
  return std::isfinite(swipe.x) && std::isfinite(swipe.y) && glm::length(swipe) > kMinSwipe &&
         swipe.y > 0.0f;
}

// The swipe as the kick uses it: sideways to [-100, 100], rise to [0, 800].
inline sw::Vec2 clampSwipe(sw::Vec2 swipe) {
  return {std::clamp(swipe.x, -100.0f, 100.0f), std::clamp(swipe.y, 0.0f, 800.0f)};
}

// Forward part of the kick for a ball standing at `ballZ`: the farther out, the harder.
inline float kickForward(float ballZ) {
  return ballZ / 6.0f + 9.0f;
}

// The kick's force in the ball template's frame, for a swipe already clamped. Only the swipe's
// sideways part and rise steer it; its length comes from where the ball stands.
inline sw::Vec3 kickForce(sw::Vec2 clamped, float ballZ) {
  const sw::Vec3 local{clamped.x / 10.0f, std::clamp(clamped.y / 40.0f, 3.0f, 6.0f),
                       kickForward(ballZ)};
  return local * kKickScale;
}

// Delay and multiplier of each sideways push, in the order they are started. The first row's
// long delay is deliberate: its push is the last to act.
struct SwingPush {
  float delay;
  int multiplier;
};
inline constexpr SwingPush kSwingPushes[] = {
    {0.8f, 10},  {0.1f, 20},  {0.12f, 30}, {0.14f, 40}, {0.16f, 50}, {0.18f, 60}, {0.2f, 70},
    {0.22f, 80}, {0.28f, 60}, {0.3f, 50},  {0.32f, 40}, {0.34f, 30}, {0.36f, 20}, {0.38f, 10},
};

// Newtons of one push of a swing strength, truncated towards zero.
inline int swingPushSize(float swingFactor, int multiplier) {
  return int(swingFactor * float(multiplier));
}

// The push's sideways force: direction 0 pushes towards -x, any other towards +x.
inline float swingPushX(int swingType, int size) {
  return swingType != 0 ? float(size) : -float(size);
}

// `a` moved towards `b` by the fraction t, clamped to [0, 1].
inline float lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Where the camera following a kicked ball goes in a frame of `dt` game seconds, and whether
// the follow has ended.
struct FollowStep {
  sw::Vec3 position;
  bool done;
};
// Past 20 m to either side the camera leaves the ball and settles at ±25; from z = 40 on it
// settles at 45, and ends there. Without a ball only those settling moves happen.
inline FollowStep followStep(sw::Vec3 camera, std::optional<sw::Vec3> ball, float dt) {
  sw::Vec3 p = camera;
  if (p.x > 20.0f)
    p.x = lerp(p.x, 25.0f, 2.0f * dt);
  else if (p.x < -20.0f)
    p.x = lerp(p.x, -25.0f, 2.0f * dt);
  else if (ball)
    p.x = lerp(p.x, ball->x, 2.0f * dt);
  bool done = false;
  if (p.z >= 40.0f) {
    p.z = lerp(p.z, 45.0f, 0.5f * dt);
    done = p.z >= 45.0f;
  } else if (ball) {
    p.z = lerp(p.z, ball->z, 0.5f * dt);
  }
  return {p, done};
}

// Points of a shot's outcome: a goal 10; otherwise the size of the last target hit, large 100,
// medium 500, small 1000; none 0.
inline int outcomePoints(bool goal, bool large, bool med, bool small) {
  if (goal) return 10;
  if (large) return 100;
  if (med) return 500;
  if (small) return 1000;
  return 0;
}

}  // namespace shot

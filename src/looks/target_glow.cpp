/*
 * Scales the rim from its recorded rest size by the sum of a looping breath and a short flare,
 * which the ball's entry restarts.
 */
#include "looks/target_glow.h"

#include <cmath>

#include "match/scene_contract.h"
#include "platform/core/game_time.h"

void TargetGlow::start() {
  if (rim) restScale_ = rim->localScale();
}

void TargetGlow::onTrigger(sw::SceneObject& other) {
  if (other.tag() == names::kBallTag) struck_ = 0.0f;
}

void TargetGlow::update() {
  sw::SceneObject* r = rim.get();
  if (!r) return;
  // The wrap is invisible, since the cosine below has the same value at 0 and at a full period.
  t_ = std::fmod(t_ + time().deltaTime, period);
  float grow = breath * 0.5f * (1.0f - std::cos(6.2831853f * t_ / period));
  if (struck_ >= 0.0f) {
    struck_ += time().deltaTime;
    // The flare fades with the square: halfway through, left is 0.5 and a flare of 0.5 adds 0.125.
    const float left = 1.0f - struck_ / flareSeconds;
    if (left > 0.0f)
      grow += flare * left * left;
    else
      struck_ = -1.0f;
  }
  r->setLocalScale(restScale_ * (1.0f + grow));
}

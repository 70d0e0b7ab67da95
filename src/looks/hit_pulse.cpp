/*
 * Plays a damped wave on a set of parts after the ball enters the trigger. start() records the
 * rest poses, onTrigger() restarts the clock, and update() derives each pose from the rest pose,
 * so repeated hits cannot make the parts drift.
 */
#include "looks/hit_pulse.h"

#include <cmath>

#include "match/scene_contract.h"
#include "platform/core/game_time.h"

void HitPulse::start() {
  rest_.clear();
  for (const sw::ObjectRef& p : parts)
    rest_.push_back(p ? Rest{p->localPosition(), p->localScale()} : Rest{});
}

void HitPulse::onTrigger(sw::SceneObject& other) {
  if (other.tag() == names::kBallTag) t_ = 0.0f;
}

void HitPulse::update() {
  if (t_ < 0.0f) return;
  t_ += time().deltaTime;
  const bool done = t_ >= seconds;
  // With one half wave over 0.5 seconds, at 0.25 the sine is 1 and the fade 0.5, so the parts get
  // half their kick. The last frame uses exactly 0 to restore the rest pose.
  const float wave =
      done ? 0.0f : std::sin(3.14159265f * halfWaves * t_ / seconds) * (1.0f - t_ / seconds);
  for (size_t i = 0; i < parts.size() && i < rest_.size(); ++i) {
    sw::SceneObject* p = parts[i].get();
    if (!p) continue;
    p->setLocalPosition(rest_[i].position + offsetKick * wave);
    p->setLocalScale(rest_[i].scale * (1.0f + scaleKick * wave));
  }
  if (done) t_ = -1.0f;
}

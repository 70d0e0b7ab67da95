/*
 * Flies an object along a smooth curve and can turn it towards look-at points. attached resets the
 * flight and registers with Tweens, and detached undoes the registration. advance prepares the
 * curves on its first call that gets past the early returns, adds game time and passes the
 * progress to place, which sets position and rotation.
 */
#include "platform/tween/path_follower.h"

#include <cmath>
#include <string>

#include "platform/core/runtime.h"
#include "platform/tween/tweens.h"

namespace sw {

PathFollower::PathFollower(const PathFollower& other)
    : ComponentOf(other), PathFollowerSettings(other), enabled_(other.enabled_) {}

void PathFollower::attached() {
  prepared_ = usable_ = finished_ = false;
  elapsed_ = 0.0f;
  attachFrame_ = runtime().time().frameCount;
  tweens_ = runtime().findModule<Tweens>();
  if (tweens_)
    tweens_->addFollower(*this);
  else
    runtime().log().warning("PathFollower on '" + object().name() +
                            "' cannot fly: the host added no Tweens module");
}

void PathFollower::detached() {
  if (tweens_) tweens_->removeFollower(*this);
  tweens_ = nullptr;
}

// Runs once per attachment, even when it fails, so its warnings do not repeat each frame. Later
// edits to the points go unnoticed until the next attachment, while duration, ease and loop are
// read every frame.
bool PathFollower::prepare() {
  prepared_ = true;
  Log& log = runtime().log();
  const std::string& name = object().name();
  if (points.empty()) {
    log.warning("PathFollower on '" + name + "' has no points; it does not move");
    return false;
  }
  lookMode_ = Look::None;
  if (lookAt.size() == 1) {
    lookMode_ = Look::Fixed;
    fixedLook_ = lookAt[0];
  } else if (lookAt.size() == points.size()) {
    lookMode_ = Look::Along;
  } else if (!lookAt.empty()) {
    log.warning("PathFollower on '" + name + "' has " + std::to_string(lookAt.size()) +
                " look-at points for " + std::to_string(points.size()) +
                " points; give one per point or a single one. It moves without turning");
  }
  // Repeated camera points are dropped with their look-at points, so the two curves keep
  // the same segments.
  std::vector<Vec3> keptPoints, keptLooks;
  // Only neighbouring repeats go: A, A, B, A becomes A, B, A, with the first A's look-at point
  // kept.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!keptPoints.empty() && points[i] == keptPoints.back()) continue;
    keptPoints.push_back(points[i]);
    if (lookMode_ == Look::Along) keptLooks.push_back(lookAt[i]);
  }
  path_.build(keptPoints);
  // The look curve keeps its repeats (a target held for a while): its segments must match the
  // camera's one for one.
  if (lookMode_ == Look::Along) look_.build(keptLooks, SmoothPath::Repeats::Keep);
  return true;
}

void PathFollower::place(float progress) {
  SceneObject& o = object();
  // Easing acts on distance: halfway through a QuadIn flight of length 20 the object is at 5. The
  // `sw::` is needed because the member `ease` hides the function.
  const SmoothPath::Location at = path_.locate(sw::ease(ease, progress) * path_.length());
  const Vec3 position = progress >= 1.0f ? path_.points().back() : path_.pointAt(at);
  o.setPosition(position);
  if (lookMode_ == Look::None) return;
  const Vec3 target = lookMode_ == Look::Fixed ? fixedLook_ : look_.pointAt(at);
  const Vec3 direction = target - position;
  const float length = glm::length(direction);
  // A target at the object's own position gives no direction to divide out; the rotation stays,
  // though the position is already set.
  if (!(length > 1e-5f)) return;
  const Vec3 forward = direction / length;
  // Straight up or down the up vector gives no heading: keep the current one.
  if (std::abs(glm::dot(forward, kUp)) > 0.9999f) return;
  o.setRotation(glm::quatLookAtLH(forward, kUp));
}

void PathFollower::advance(float gameDt) {
  if (!enabled_ || finished_) return;
  SceneObject& o = object();
  if (!o.isLive() || !o.activeInHierarchy()) return;
  if (!prepared_) usable_ = prepare();
  if (!usable_) return;
  // The attachment frame places the object without adding time, so the flight starts at its first
  // point.
  if (runtime().time().frameCount != attachFrame_) elapsed_ += gameDt;
  float progress = 1.0f;
  if (duration > 0.0f) {
    // The remainder carries over: with a duration of 15, 15.25 becomes 0.25. A duration of zero or
    // less skips this and leaves progress at 1.
    if (loop) elapsed_ = std::fmod(elapsed_, duration);
    progress = elapsed_ / duration;
  }
  if (!loop && progress >= 1.0f) {
    progress = 1.0f;
    finished_ = true;
  }
  place(progress);
}

}  // namespace sw

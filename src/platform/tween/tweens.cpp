/*
 * Runs timed moves, turns and path flights on scene objects from a pool of reusable slots. The
 * public calls claim a slot through begin, which first ends a running tween of the same channel,
 * and then fill in the target or path. afterTimers steps the followers and then the active slots,
 * and end frees a slot when its tween finishes, loses its object or is taken over.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/tween/path_follower.h"

namespace sw {

namespace {

// The change from `from` to `to` degrees the shortest way round, in (-180, 180].
float shortestTurn(float from, float to) {
  // fmod keeps the sign of the difference, so d starts within (-360, 360) and one correction is
  // enough: from 350 to 10, -340 becomes 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

Tweens::Tween& Tweens::begin(SceneObject& object, Kind kind, TweenOptions options) {
  const bool rotation = kind == Kind::Rotate;
  Tween* slot = nullptr;
  // The scan goes on past the first free slot, since a running tween to be taken over may sit
  // further along. Move and Path count as one channel.
  for (Tween& t : tweens_) {
    if (!t.active) {
      if (!slot) slot = &t;
      continue;
    }
    if (t.objectId == object.id() && (t.kind == Kind::Rotate) == rotation) {
      end(t);
      if (!slot) slot = &t;
    }
  }
  // Growing the vector can move the slots, so a Tween reference must not be kept across a later
  // begin.
  if (!slot) slot = &tweens_.emplace_back();
  Tween& t = *slot;
  t.active = true;
  ++active_;
  t.kind = kind;
  t.ref = ObjectRef(&object);
  t.objectId = object.id();
  t.startFrame = runtime_.time().frameCount;
  // A NaN or infinite time becomes 0, which advance treats as done.
  t.time = std::isfinite(options.time) ? options.time : 0.0f;
  t.elapsed = 0.0f;
  t.ease = options.ease;
  t.has[0] = t.has[1] = t.has[2] = false;
  return t;
}

void Tweens::end(Tween& t) {
  // Without this check, ending a slot twice would lower the unsigned active_ twice.
  if (!t.active) return;
  t.active = false;
  t.ref.reset();
  --active_;
}

void Tweens::moveTo(SceneObject& object, TweenTarget target, TweenOptions options) {
  Tween& t = begin(object, Kind::Move, options);
  t.from = object.position();
  const std::optional<float>* given[3] = {&target.x, &target.y, &target.z};
  for (int i = 0; i < 3; ++i) {
    t.has[i] = given[i]->has_value();
    t.to[i] = t.has[i] ? **given[i] : t.from[i];
  }
}

void Tweens::rotateTo(SceneObject& object, TweenTarget degrees, TweenOptions options) {
  Tween& t = begin(object, Kind::Rotate, options);
  t.from = object.eulerAngles();
  const std::optional<float>* given[3] = {&degrees.x, &degrees.y, &degrees.z};
  for (int i = 0; i < 3; ++i) {
    t.has[i] = given[i]->has_value();
    t.to[i] = t.has[i] ? **given[i] : t.from[i];
    // turn carries the motion, while to keeps the angle as given for the last update: from 10 to
    // 350 the object turns by -20, passing 0, and is finally set to 350.
    t.turn[i] = t.has[i] ? shortestTurn(t.from[i], t.to[i]) : 0.0f;
  }
}

void Tweens::moveAlongPath(SceneObject& object, const std::vector<Vec3>& points,
                           TweenOptions options) {
  // Checked before begin, so an empty path leaves a running tween alone.
  if (points.empty()) {
    runtime_.log().warning("Tween: the path for '" + object.name() +
                           "' has no points; give it at least one point to move along");
    return;
  }
  Tween& t = begin(object, Kind::Path, options);
  // The tween keeps its own copy of the points, so replacing or forgetting a registered path does
  // not disturb it.
  t.path.build(points);
}

void Tweens::moveAlongPath(SceneObject& object, const std::string& pathName, TweenOptions options) {
  const auto it = paths_.find(pathName);
  if (it == paths_.end()) {
    runtime_.log().warning("Tween: there is no path named '" + pathName + "' for '" +
                           object.name() +
                           "'; register it with Tweens::registerPath when the scene loads");
    return;
  }
  moveAlongPath(object, it->second, options);
}

void Tweens::registerPath(const std::string& name, std::vector<Vec3> points) {
  paths_[name] = std::move(points);
}

void Tweens::stop(SceneObject& object) {
  for (Tween& t : tweens_)
    if (t.active && t.objectId == object.id()) end(t);
}

bool Tweens::isTweening(const SceneObject& object) const {
  for (const Tween& t : tweens_)
    if (t.active && t.objectId == object.id() && t.ref && object.activeInHierarchy()) return true;
  return false;
}

// followers_ holds plain pointers, so a follower must be removed before it is destroyed. Adding
// one twice has no effect, which keeps it to one step per frame.
void Tweens::addFollower(PathFollower& follower) {
  if (std::find(followers_.begin(), followers_.end(), &follower) == followers_.end())
    followers_.push_back(&follower);
}

void Tweens::removeFollower(PathFollower& follower) {
  followers_.erase(std::remove(followers_.begin(), followers_.end(), &follower), followers_.end());
}

void Tweens::sceneUnloading(Scene&) {
  for (Tween& t : tweens_) end(t);
  paths_.clear();
}

bool Tweens::advance(Tween& t, float dt) {
  SceneObject* o = t.ref.get();
  if (!o || !o->isLive() || !o->activeInHierarchy()) return false;
  // No time has passed yet for a tween started earlier in this frame.
  if (t.startFrame != runtime_.time().frameCount) t.elapsed += dt;
  // A time of 0 or less counts as done at once, which also keeps the division below away from
  // zero.
  const bool done = !(t.time > 0.0f) || t.elapsed >= t.time;
  const float e = done ? 1.0f : ease(t.ease, t.elapsed / t.time);
  switch (t.kind) {
    case Kind::Move: {
      // Components not given follow whatever else moves the object meanwhile.
      Vec3 p = o->position();
      for (int i = 0; i < 3; ++i)
        if (t.has[i]) p[i] = done ? t.to[i] : t.from[i] + (t.to[i] - t.from[i]) * e;
      o->setPosition(p);
      break;
    }
    case Kind::Rotate: {
      Vec3 a = t.from;
      for (int i = 0; i < 3; ++i)
        if (t.has[i]) a[i] = done ? t.to[i] : t.from[i] + t.turn[i] * e;
      o->setEulerAngles(a);
      break;
    }
    case Kind::Path:
      // pointAtDistance clamps, so an ease value outside 0 to 1 holds the object at an end of the
      // curve.
      o->setPosition(done ? t.path.points().back() : t.path.pointAtDistance(e * t.path.length()));
      break;
  }
  return !done;
}

void Tweens::afterTimers(float gameDt) {
  // Followers first: a tween started on a flying camera has the last word on its position.
  for (std::size_t i = 0; i < followers_.size(); ++i) followers_[i]->advance(gameDt);
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (t.active && !advance(t, gameDt)) end(t);
  }
}

}  // namespace sw

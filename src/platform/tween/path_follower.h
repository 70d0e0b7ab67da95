#pragma once
// The intro path follower: flies its object (the match camera) along a smooth curve through
// scene points from the moment the object enters the running scene, turning it to look at a
// point that moves along with it. Driven by the Tweens module in game time.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/smooth_path.h"

namespace sw {

class Tweens;

// A path follower's settings, read when the flight starts and copied whole to a clone.
struct PathFollowerSettings {
  // Positions the object passes through, in order (world).
  std::vector<Vec3> points;
  // Where the object looks: one point per entry of `points`, or a single fixed point; none
  // leaves its rotation alone.
  std::vector<Vec3> lookAt;
  // Game seconds from the first point to the last.
  float duration = 15.0f;
  // Maps time to distance along the curve.
  Ease ease = Ease::Linear;
  // Starts over at the end instead of stopping there.
  bool loop = false;

  bool operator==(const PathFollowerSettings&) const = default;
};

class PathFollower : public ComponentOf<PathFollower>, public PathFollowerSettings {
 public:
  PathFollower() = default;
  // Copies the settings and the enabled flag; a copy starts its own flight when it is attached.
  PathFollower(const PathFollower& other);

  bool enabled() const { return enabled_; }
  // Disabling stops the object where it is; enabling again resumes the flight from there.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  // It reached the last point on its own (never with `loop`).
  bool finished() const { return finished_; }
  // Game seconds flown so far.
  float elapsed() const { return elapsed_; }

 protected:
  void attached() override;
  void detached() override;

 private:
  friend class Tweens;
  // One frame of flight; the frame the object entered the scene counts no time.
  void advance(float gameDt);
  // Builds the curves from the settings; false when there is nothing to fly.
  bool prepare();
  void place(float progress);

  bool enabled_ = true;
  Tweens* tweens_ = nullptr;
  bool prepared_ = false;
  bool usable_ = false;
  bool finished_ = false;
  float elapsed_ = 0.0f;
  std::int64_t attachFrame_ = -1;
  SmoothPath path_;
  SmoothPath look_;
  Vec3 fixedLook_{0.0f};
  enum class Look : std::uint8_t { None, Fixed, Along } lookMode_ = Look::None;
};

}  // namespace sw

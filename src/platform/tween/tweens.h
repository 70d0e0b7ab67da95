#pragma once
// The tweening facility: moves or turns scene objects to targets over game time, or along
// smooth paths, with Penner's eases; also drives the intro path followers.
//
// Timing: tweens advance in the frame's afterTimers step (after routines and invocations).
// A tween started during steps 1-6 of a frame gets its first update in that frame, with no
// time elapsed yet; one started later (the GUI drawing pass) gets it in the next frame. So a
// tween of time 0 started from update() has reached its target when that frame renders.
//
// Takeover: a new position or path tween on an object stops that object's running position
// tween; a new rotation tween stops its rotation tween. Position and rotation run together.
// A tween ends when its object is destroyed or deactivated.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/smooth_path.h"

namespace sw {

class PathFollower;
class Runtime;

// Target components of a tween; those not given keep their value.
struct TweenTarget {
  std::optional<float> x{}, y{}, z{};
  // All three components.
  static TweenTarget of(Vec3 v) { return {v.x, v.y, v.z}; }
};

// How a tween runs: its duration in game seconds (0 or less: done at the first update) and ease.
struct TweenOptions {
  float time = 1.0f;
  Ease ease = Ease::ExpoOut;
};

class Tweens : public Module {
 public:
  explicit Tweens(Runtime& runtime) : runtime_(runtime) {}

  // Moves the object's world position to the given components.
  void moveTo(SceneObject& object, TweenTarget target, TweenOptions options = {});
  // Turns the object to the given angles (degrees; z, then x, then y), each the shortest way.
  // Angles not given keep the values they had when the tween started.
  void rotateTo(SceneObject& object, TweenTarget degrees, TweenOptions options = {});
  // Moves the object along a smooth curve through every point, from the first to the last; the
  // ease maps time to distance along the curve. No points: one warning, nothing happens.
  void moveAlongPath(SceneObject& object, const std::vector<Vec3>& points,
                     TweenOptions options = {});
  // The same along a registered path; an unknown name writes one warning and does nothing.
  void moveAlongPath(SceneObject& object, const std::string& pathName, TweenOptions options = {});
  // Registers (or replaces) a named path; paths are scene content, forgotten when it unloads.
  void registerPath(const std::string& name, std::vector<Vec3> points);
  bool hasPath(const std::string& name) const { return paths_.count(name) != 0; }

  // Ends the object's tweens where it stands.
  void stop(SceneObject& object);
  // The object has a running tween (position, path or rotation).
  bool isTweening(const SceneObject& object) const;
  // Running tweens of all objects.
  std::size_t activeCount() const { return active_; }

  // Path followers register while their object is in the running scene.
  void addFollower(PathFollower& follower);
  void removeFollower(PathFollower& follower);

  void sceneUnloading(Scene&) override;
  void afterTimers(float gameDt) override;

 private:
  enum class Kind : std::uint8_t { Move, Rotate, Path };
  struct Tween {
    bool active = false;
    Kind kind = Kind::Move;
    bool has[3] = {false, false, false};
    ObjectRef ref;
    std::uint64_t objectId = 0;
    std::int64_t startFrame = 0;
    float time = 0;
    float elapsed = 0;
    Ease ease = Ease::ExpoOut;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Vec3 turn{0.0f};  // rotations: the shortest-way change of each angle
    SmoothPath path;
  };

  // Stops the object's tweens of the same channel and returns a free slot for a new one.
  Tween& begin(SceneObject& object, Kind kind, TweenOptions options);
  void end(Tween& t);
  // Applies the tween at its current time; false once it has finished or lost its object.
  bool advance(Tween& t, float dt);

  Runtime& runtime_;
  // Slots are reused, never erased, so steady play allocates nothing.
  std::vector<Tween> tweens_;
  std::size_t active_ = 0;
  std::map<std::string, std::vector<Vec3>, std::less<>> paths_;
  std::vector<PathFollower*> followers_;
};

}  // namespace sw

#pragma once
// A target's rim breathes slowly, so the eye finds it against the net and the crowd, and
// flares when the ball enters the target. Looks only: the rim is a part with no collider.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

class TargetGlow : public sw::BehaviourOf<TargetGlow> {
 public:
  // The rim (a child carrying only a mesh).
  sw::ObjectRef rim;
  // Seconds of one breath, and the share of its size it grows by.
  float period = 1.6f;
  float breath = 0.07f;
  // The share it grows by when struck, dying away over `flareSeconds`.
  float flare = 0.5f;
  float flareSeconds = 0.6f;

  void start() override;
  void update() override;
  bool isLook() const override { return true; }
  void onTrigger(sw::SceneObject& other) override;

 private:
  sw::Vec3 restScale_{1.0f};
  float t_ = 0.0f;
  // Seconds since the strike; negative when none is under way.
  float struck_ = -1.0f;
};

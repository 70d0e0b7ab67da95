#pragma once
// When the ball enters its object's trigger volume, its parts pop: each is scaled and moved
// off its rest pose by a wave that dies away over `seconds`. A target bursts out with it, the
// net bulges and ripples. Looks only: the colliders stay put.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

class HitPulse : public sw::BehaviourOf<HitPulse> {
 public:
  // The parts that move (children carrying only a mesh).
  std::vector<sw::ObjectRef> parts;
  // At the wave's peak: the share added to each part's scale along each axis, and its local
  // offset.
  sw::Vec3 scaleKick{0.0f};
  sw::Vec3 offsetKick{0.0f};
  float seconds = 0.5f;
  // Half waves over `seconds`: 1 is one pop, more is a ripple.
  float halfWaves = 1.0f;

  void start() override;
  void update() override;
  bool isLook() const override { return true; }
  void onTrigger(sw::SceneObject& other) override;

 private:
  struct Rest {
    sw::Vec3 position, scale;
  };
  std::vector<Rest> rest_;
  // Seconds since the hit; negative while still.
  float t_ = -1.0f;
};

#pragma once
// A cloth of vertical strips that ripples in the wind: a wave runs from the pole to the free
// edge, growing as it goes. Looks only.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

class FlagWave : public sw::BehaviourOf<FlagWave> {
 public:
  // The strips, from the pole outwards.
  std::vector<sw::ObjectRef> strips;
  // Depth of the wave at the free edge, in metres, and its speed in waves per second.
  float amplitude = 0.25f;
  float frequency = 1.3f;
  // Waves along the cloth at once.
  float wavesAcross = 1.2f;

  void start() override;
  void update() override;
  bool isLook() const override { return true; }

 private:
  std::vector<sw::Vec3> rest_;
  float t_ = 0.0f;
};

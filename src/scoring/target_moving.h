#pragma once
// Sweeps a target from side to side between x = -3.2 and 3.2 and sounds when it is hit.
// Its object also has an audio source.

#include "platform/core/behaviour.h"
#include "platform/core/resources.h"

class TargetMoving : public sw::BehaviourOf<TargetMoving> {
 public:
  // Up: moving towards negative world x; down: towards positive world x.
  bool goOtherDirection = false;
  // Sweep speed in world units per second.
  float speed = 2.0f;
  // Sound played when the target is hit (whatever the "Sound" switch says).
  sw::AudioClipPtr hitSounds;

  // One frame of the sweep; turns once past a bound.
  void update() override;
  // Sounds and tells the object tagged "ModeController"; the target keeps moving.
  void onContact(sw::SceneObject& other) override;
};

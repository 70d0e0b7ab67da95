#pragma once
// Plays a sound when the ball strikes or passes through its object, at most once per 2 seconds.
// Its object also has an audio source.

#include "platform/core/behaviour.h"
#include "platform/core/resources.h"

class HitSound : public sw::BehaviourOf<HitSound> {
 public:
  // Sound played on a hit.
  sw::AudioClipPtr clip;
  // Up for 2 seconds after a hit sound; while it is up no new hit sound starts.
  bool isTriggered = false;

  // A ball (tag "Ball") strikes the object.
  void onContact(sw::SceneObject& other) override;
  // Something passes through the object's trigger volume, or the object through one.
  void onTrigger(sw::SceneObject& other) override;

 private:
  sw::Routine contactSound();
  sw::Routine triggerSound();
};

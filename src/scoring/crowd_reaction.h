#pragma once
// The crowd answers each shot the moment its first touch is counted: a roar for a goal, a
// target, the clock or the bonus, a groan for a miss. Obeys the "Sound" preference. Its object
// also has an audio source.

#include "platform/core/behaviour.h"
#include "platform/core/resources.h"

class CrowdReaction : public sw::BehaviourOf<CrowdReaction> {
 public:
  // Played when the shot scores anything.
  sw::AudioClipPtr roar;
  // Played when the shot misses.
  sw::AudioClipPtr groan;

  void update() override;

 private:
  // The ball in play has had its reaction; cleared when a new ball clears the counters.
  bool reacted_ = false;
};

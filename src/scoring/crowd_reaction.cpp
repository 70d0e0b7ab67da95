#include "scoring/crowd_reaction.h"

#include "match/shared_state.h"
#include "match/switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/prefs.h"
#include "platform/core/scene_object.h"

void CrowdReaction::update() {
  const bool scored = HowBouncyShared::gol_count > 0 || HowBouncyShared::tar_count > 0 ||
                      HowBouncyShared::clok_count > 0;
  const bool missed = HowBouncyShared::mis_count > 0;
  if (!scored && !missed) {
    reacted_ = false;
    return;
  }
  if (reacted_) return;
  reacted_ = true;
  // A counted miss blocks nothing, so a miss seen first stays the shot's outcome.
  const sw::AudioClipPtr& clip = missed ? groan : roar;
  playEffect(prefs(), object().get<sw::AudioSource>(), clip);
}

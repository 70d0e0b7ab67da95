#include "scoring/hit_sound.h"

#include "match/scene_contract.h"
#include "match/switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/scene_object.h"

void HitSound::onContact(sw::SceneObject& other) {
  // Tested before the routine starts, so the many contacts that play nothing cost nothing.
  const auto* source = object().get<sw::AudioSource>();
  if (other.tag() != names::kBallTag || (source && source->isPlaying()) || isTriggered) return;
  startRoutine(contactSound());
}

void HitSound::onTrigger(sw::SceneObject&) {
  startRoutine(triggerSound());
}

sw::Routine HitSound::contactSound() {
  auto* source = object().get<sw::AudioSource>();
  log().debug("HitSound: contact step called");
  playEffect(prefs(), source, clip);
  isTriggered = true;
  co_await sw::wait(2.0f);
  isTriggered = false;
}

sw::Routine HitSound::triggerSound() {
  log().debug("HitSound: trigger step called");
  if (!isTriggered) {
    auto* source = object().get<sw::AudioSource>();
    playEffect(prefs(), source, clip);
    isTriggered = true;
  }
  // Clears the flag even when this step played nothing.
  co_await sw::wait(2.0f);
  isTriggered = false;
}

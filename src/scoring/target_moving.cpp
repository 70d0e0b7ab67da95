/*
 * Moves a target by a frame-time step, picks its direction from its position, and answers a
 * contact with a sound and a message.
 */
#include "scoring/target_moving.h"

#include "match/pitch.h"
#include "match/scene_contract.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_time.h"
#include "platform/core/scene.h"

void TargetMoving::update() {
  const float step = speed * time().deltaTime;
  object().translate({goOtherDirection ? -step : step, 0.0f, 0.0f});
  const float x = object().position().x;
  // The direction is set rather than toggled, so a target still past the bound on the next frame
  // keeps heading back.
  if (x > Pitch::kSweepHalfWidth)
    goOtherDirection = true;
  else if (x < -Pitch::kSweepHalfWidth)
    goOtherDirection = false;
}

void TargetMoving::onContact(sw::SceneObject&) {
  // The target's own hit sound ignores the sound switch.
  if (auto* source = object().get<sw::AudioSource>()) {
    source->setVolume(1.0f);
    if (hitSounds) source->playOneShot(hitSounds);
  }
  if (sw::SceneObject* mode = scene().findWithTag(names::kModeControllerTag))
    sendMessage(*mode, names::kAddClockTime, "10");
}

// GameController: the intro skip, the countdown and the camera that follows the kicked ball.

#include "match/game_controller.h"
#include "match/pitch.h"
#include "match/scene_contract.h"
#include "match/shot_math.h"
#include "match/switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"
#include "platform/tween/path_follower.h"
#include "platform/tween/tweens.h"

void GameController::SkipIntro() {
  if (auto* follower = object().get<sw::PathFollower>()) follower->setEnabled(false);
  // Drops the pending invocations, so no earlier countdown runs beside the one scheduled below;
  // the zeroed counter makes that one begin at the first image.
  cancelInvoke();
  counter = 0;
  if (tweens_) {
    const sw::Vec3 at = Pitch::kShotCamera;
    tweens_->moveTo(object(), {.x = at.x, .y = at.y, .z = at.z}, {.time = 0.2f});
    tweens_->rotateTo(object(), {.x = Pitch::kShotPitchDegrees, .y = 0.0f, .z = 0.0f},
                      {.time = 0.2f});
  }
  // The calls at 1, 2, 3 and 4 seconds show images 0 to 3; the fifth, at 5 seconds, finds the
  // counter at 4 and opens play.
  invokeRepeating(names::kShowTimeGo, 1.0f, 1.0f);
  // Until the last countdown step sets this again, a release returns early in OnTouchEnd and a
  // press records no swipe start.
  timeToGo = false;
  if (source_) source_->stop();
}

void GameController::ShowTimeGo() {
  if (source_) source_->setMute(false);
  if (counter > 3) {
    // Also cancels a second countdown that an early skip left scheduled.
    cancelInvoke();
    canPlayNow = true;
    timeToGo = true;
    if (modeController) sendMessage(*modeController.get(), names::kStartPlaying, "");
    return;
  }
  const int c = counter;
  counter = c + 1;
  timeGoCurrTex = timeGoTex[size_t(c)];
  if (soundIsOn(prefs()) && source_) {
    // The counter is already advanced here: images 0 to 2 give 1 to 3 and the short whistle, image
    // 3 gives 4 and the long one.
    const sw::AudioClipPtr& whistle = counter <= 3 ? shortWhistle : longWhistle;
    if (whistle) source_->playOneShot(whistle);
  }
}

void GameController::followBall() {
  sw::SceneObject* b = tempBall.get();
  const shot::FollowStep step = shot::followStep(
      object().position(), b ? std::optional(b->position()) : std::nullopt, time().deltaTime);
  object().setPosition(step.position);
  if (step.done) boolcammove = false;
}

void GameController::cammove(float val) {
  if (tweens_) tweens_->moveTo(object(), {.x = val, .z = 45.0f}, {.time = 2.0f});
}

// GameController: touches, the kick gate, the kick's force and the swing pushes.

#include <cstdio>
#include <string>

#include "match/game_controller.h"
#include "match/game_mode.h"
#include "match/intro_skip.h"
#include "match/rotate_around.h"
#include "match/scene_contract.h"
#include "match/shot_math.h"
#include "match/switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/float_chars.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"

namespace {

// A number in general decimal form: the shortest text that reads back as the same float.
std::string general(float v) {
  char buf[32];
  auto [end, ec] = sw::floatToChars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// A component with one decimal, for vectors in log lines.
std::string oneDecimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", double(v));
  return buf;
}

std::string text(sw::Vec2 v) {
  return "(" + oneDecimal(v.x) + ", " + oneDecimal(v.y) + ")";
}
std::string text(sw::Vec3 v) {
  return "(" + oneDecimal(v.x) + ", " + oneDecimal(v.y) + ", " + oneDecimal(v.z) + ")";
}

}  // namespace

void GameController::handleTouches() {
  if (input_->touchCount() <= 0) return;
  // Only the first finger counts.
  const sw::Touch t = input_->touch(0);
  if (t.phase == sw::TouchPhase::Ended)
    OnTouchEnd();
  else if (t.phase == sw::TouchPhase::Began)
    touchBegan(inReference({t.position.x, t.position.y, 0.0f}));
}

void GameController::OnTouchStart() {
  // Without input there is no pointer: the last start stays.
  if (input_)
    touchBegan(inReference(input_->mousePosition()));
  else
    touchBegan(startPos);
}

sw::Vec3 GameController::inReference(sw::Vec3 screenPoint) const {
  return shot::toReference(screenPoint, runtime().screenSize());
}

void GameController::touchBegan(sw::Vec3 at) {
  if (introSkippable(time().timeSinceLevelLoad)) {
    SkipIntro();
    Constants::SHOULD_SKIP = true;
  } else if (timeToGo) {
    startPos = at;
  }
}

void GameController::OnTouchEnd() {
  if (!timeToGo) return;
  rep_button = false;
  if (input_) endPos = inReference(input_->mousePosition());
  if (canPlayNow) doAction();
}

void GameController::doAction() {
  if (ModeControllerShared::isGameOver || ModeControllerShared::isGamePaused) return;
  force = {endPos.x - startPos.x, endPos.y - startPos.y};
  if (!shot::swipeKicks(force)) return;
  if (flik) return;
  // Nothing to kick when the scene gave no ball.
  sw::SceneObject* kicked = tempBall.get();
  if (!kicked) return;
  flik = true;

  const std::string& firstKick = gameModeKeys(currentGameMode()).firstKick;
  if (!firstKick.empty() && prefs().getInt(firstKick) == 0) prefs().setInt(firstKick, 1);

  rep = force;
  ball_loc = kicked->position();
  rep_swingFactor = swingFactor;
  rep_swingType = swingType;
  log().debug(text(rep) + "  " + text(ball_loc) + "  " + general(rep_swingFactor) + "  " +
              std::to_string(rep_swingType));

  if (soundIsOn(prefs()) && source_) {
    source_->clip = kick;
    source_->play();
  }

  launch(*kicked, force, "Before   : ");
  boolcammove = true;
}

void GameController::launch(sw::SceneObject& kicked, sw::Vec2& swipe, const char* logPrefix) {
  swipe = shot::clampSwipe(swipe);
  log().debug(logPrefix + general(swipe.x / 10.0f) + " :: " + general(swipe.y / 40.0f) +
              " :: " + general(shot::kickForward(ball_loc.z)));

  const sw::Quat frame = ball ? ball->rotation() : sw::identityRotation();
  if (auto* body = kicked.get<sw::RigidBody>())
    body->addForce(frame * shot::kickForce(swipe, ball_loc.z));

  for (const shot::SwingPush& p : shot::kSwingPushes)
    startRoutine(AddSwingEffect(p.delay, shot::swingPushSize(swingFactor, p.multiplier)));

  if (auto* spin = kicked.get<RotateAround>()) spin->setEnabled(true);
}

sw::Routine GameController::AddSwingEffect(float delayFactor, int forceFactor) {
  co_await sw::wait(delayFactor);
  // The ball and the swing of the moment the push acts, not of the kick.
  sw::SceneObject* b = tempBall.get();
  if (!b) co_return;
  if (auto* body = b->get<sw::RigidBody>())
    body->addForce({shot::swingPushX(swingType, forceFactor), 0.0f, 0.0f});
}

// GameController: set-up, the frame order and ball spawning. The kick is in
// game_controller_kick.cpp, the intro, countdown and camera follow in game_controller_camera.cpp.

#include "match/game_controller.h"

#include <string>

#include "match/game_mode.h"
#include "match/pitch.h"
#include "match/scene_contract.h"
#include "match/shot_math.h"
#include "match/switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"

// The methods that can be called by name, as openingRoutine() does when it schedules
// names::kShowTimeGo. A method to be called that way has to be listed here.
std::span<const sw::Method> GameController::methods() const {
  static const sw::Method table[] = {
      SW_METHOD(GameController, ShowTimeGo),
      SW_METHOD(GameController, SkipIntro),
      SW_METHOD(GameController, InstantiateBallRandomly),
      SW_METHOD(GameController, OnTouchStart),
      SW_METHOD(GameController, OnTouchEnd),
  };
  return table;
}

// --- set-up ----------------------------------------------------------------------------------

void GameController::start() {
  // These lookups can come back null, so their users test them first. The routine is started last
  // because it uses source_ before its first wait.
  source_ = object().get<sw::AudioSource>();
  input_ = runtime().findModule<sw::Input>();
  tweens_ = runtime().findModule<sw::Tweens>();
  gui_ = runtime().findModule<sw::Gui>();
  startRoutine(openingRoutine());
}

// Sets up the match in two parts. The sound and the counters are dealt with before the wait; the
// first ball, its swing and the mode's target come a second of game time later, so tempBall is not
// set here until then.
sw::Routine GameController::openingRoutine() {
  // Music switched off silences both the scene's music loop and this object's own source.
  if (!switchOn(prefs(), Constants::MUSIC)) {
    muteMusicLoop(scene(), names::kBgMusic, true);
    if (source_) source_->setMute(true);
  }
  rep_button = false;
  score = 0;
  repcount = 0;
  native_width = 1280.0f;
  native_height = 800.0f;
  // The opening crowd sound follows the music switch, not Constants::SOUND.
  if (switchOn(prefs(), Constants::MUSIC) && source_ && startCroudSound)
    source_->playOneShot(startCroudSound);

  co_await sw::wait(1.0f);

  // The first ball stands where the template stands; the camera stays where the intro has it.
  if (ball) tempBall = &scene().clone(*ball.get());
  swingType = random().range(0, 2);
  // The swing type, the swing factor and then the mode's own draws come from one random source, so
  // reordering them changes a seeded match.
  swingFactor = random().range(0.0f, 3.01f);
  const GameMode mode = currentGameMode();
  if (mode == GameMode::TimeAttack) {
    tam_obj = random().range(0, 3);
    placeTimeAttackObject();
  } else if (mode == GameMode::Random) {
    const sw::Vec3 p = randomTargetPlacement();
    if (plus_ten) plus_ten->setPosition(p);
  }
  counter = 0;
  // The first call comes 15 seconds after this line, about 16 after the routine began, and then
  // one follows each second.
  invokeRepeating(names::kShowTimeGo, 15.0f, 1.0f);
  timeToGo = false;
}

// --- spawning --------------------------------------------------------------------------------

sw::Vec3 GameController::randomTargetPlacement() {
  // x first, then y: the order of the draws is part of a seeded match.
  const float x = random().range(Pitch::kPlaceMinX, Pitch::kPlaceMaxX);
  const float y = random().range(Pitch::kPlaceMinY, Pitch::kPlaceMaxY);
  return {x, y, Pitch::kGoalLineZ};
}

// Moves only the chosen object, then switches all three so the other two are hidden: 0 is clok, 1
// small_target and 2 med_target.
void GameController::placeTimeAttackObject() {
  position = randomTargetPlacement();
  const sw::ObjectRef& chosen = tam_obj == 0 ? clok : tam_obj == 1 ? small_target : med_target;
  if (chosen) chosen->setPosition(position);
  sw::setActive(clok, tam_obj == 0);
  sw::setActive(small_target, tam_obj == 1);
  sw::setActive(med_target, tam_obj == 2);
}

// Readies the next shot: clears the flags of the last one, clones the template at a random spawn
// point, draws a new swing, puts the camera behind the ball and sets out the mode's targets. It
// overwrites tempBall without destroying the old ball, so a caller replacing a ball must destroy
// that one first, as replaceBall() does.
void GameController::InstantiateBallRandomly() {
  flik = false;
  boolcammove = false;
  isreplay = false;
  repcount = 0;
  // This pose is what remains when there is no tween module to place the camera behind the ball.
  object().setPosition({0.0f, Pitch::kCameraHeight, 0.0f});
  object().setRotation(sw::identityRotation());

  const int i = random().range(0, 7);
  // The draw does not depend on how many points are set, so the index is checked against the list
  // before use.
  sw::SceneObject* spawn = i < int(spawnPoints.size()) ? spawnPoints[size_t(i)].get() : nullptr;
  if (!spawn)
    log().warning("GameController: spawn point " + std::to_string(i) +
                  " is not set; the ball stands where its template does");
  const sw::Vec3 at = spawn ? spawn->position() : (ball ? ball->position() : sw::Vec3(0.0f));
  const sw::Quat turn =
      spawn ? spawn->rotation() : (ball ? ball->rotation() : sw::identityRotation());
  tempBall = ball ? &scene().clone(*ball.get(), at, turn) : nullptr;

  swingType = random().range(0, 2);
  // Spawn points 0 and 5 get a much smaller top swing, about 1 instead of about 3.
  swingFactor = (i == 0 || i == 5) ? random().range(0.1f, 1.01f) : random().range(0.1f, 3.01f);

  if (tweens_) {
    tweens_->moveTo(object(), {.x = at.x, .z = at.z - Pitch::kCameraBehindBall}, {.time = 0.0f});
    // The quaternion's y component taken as degrees: a spawn point's heading barely turns the
    // camera, which keeps facing the goal.
    tweens_->rotateTo(object(), {.y = turn.y}, {.time = 0.0f});
  }

  const GameMode mode = currentGameMode();
  if (mode == GameMode::TimeAttack) {
    // placeTimeAttackObject() has the last word on clok and hides it again unless tam_obj is 0.
    sw::setActive(clok, true);
    sw::setActive(target, false);
    sw::setActive(plus_ten, false);
    tam_obj = random().range(0, 3);
    placeTimeAttackObject();
  } else if (mode == GameMode::Target) {
    sw::setActive(target, true);
    sw::setActive(med_target, true);
    sw::setActive(small_target, true);
    sw::setActive(plus_ten, false);
  } else if (mode == GameMode::Random) {
    sw::setActive(target, true);
    sw::setActive(med_target, false);
    sw::setActive(clok, false);
    sw::setActive(plus_ten, true);
    const sw::Vec3 p = randomTargetPlacement();
    if (plus_ten) plus_ten->setPosition(p);
  }
}

// --- the per-frame step ------------------------------------------------------------------------

void GameController::update() {
  // Scoring runs before input, so touches in this frame already act on the new ball. Replacing the
  // ball also clears boolcammove, so the camera does not go on following the old shot.
  scoreAward();
  if (input_) {
    if (runtime().platform().android && input_->keyDown(sw::kKeyBack)) {
      runtime().loadScene(names::kMainMenuScene);
      // A paused match has the time scale at 0; the menu's waits and its loader need it back.
      runtime().setTimeScale(1.0f);
    }
    if (runtime().platform().editor) {
      // In the editor the left mouse button calls the touch methods directly, so a press and
      // release act as a touch.
      if (input_->mouseButtonDown(0)) OnTouchStart();
      if (input_->mouseButtonUp(0)) OnTouchEnd();
    }
    handleTouches();
  }
  if (boolcammove) followBall();
}

// Turns the outcome flags in HowBouncyShared into points and a fresh ball. The flags are only read
// here. A miss on its own brings a new ball without points.
void GameController::scoreAward() {
  using HB = HowBouncyShared;
  if (HB::oioi || HB::istarget || HB::isclok) {
    // A replay earns nothing. This must come before replaceBall(), which clears isreplay through
    // InstantiateBallRandomly() and would let the replayed shot score again.
    if (!isreplay) score += shot::outcomePoints(HB::oioi, HB::large, HB::med, HB::small);
    replaceBall();
  }
  // Read again: a miss in the same frame replaces the ball just spawned.
  if (HB::miss && !HB::oioi) replaceBall();
}

void GameController::replaceBall() {
  // The old ball goes first, because the next call overwrites tempBall, the reference used to
  // destroy it.
  if (tempBall) scene().destroy(*tempBall.get());
  InstantiateBallRandomly();
  // Raised only for a replacement: openingRoutine() sets it to false, and the first ball leaves it
  // so.
  rep_button = true;
}

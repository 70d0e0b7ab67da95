#include "match/game_controller.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "match/constants.h"
#include "match/scene_contract.h"
#include "modes/mode_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/path_follower.h"
#include "platform/tween/tweens.h"
#include "scoring/how_bouncy.h"
#include "scoring/rotate_around.h"

namespace {

// Camera height behind every spawned ball.
constexpr float kCameraHeight = 2.860605f;
// The skip window: touches this early in a match cut the intro short.
constexpr double kSkipWindow = 15.0;
// Plane in which the clock, the time-attack targets and the bonus object are placed.
constexpr float kTargetPlaneZ = 54.5f;

// Delay and multiplier of each sideways push, in the order they are started. The first row's
// long delay is deliberate: its push is the last to act.
struct SwingPush {
  float delay;
  int multiplier;
};
constexpr SwingPush kSwingPushes[] = {
    {0.8f, 10},  {0.1f, 20},  {0.12f, 30}, {0.14f, 40}, {0.16f, 50}, {0.18f, 60}, {0.2f, 70},
    {0.22f, 80}, {0.28f, 60}, {0.3f, 50},  {0.32f, 40}, {0.34f, 30}, {0.36f, 20}, {0.38f, 10},
};

float lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// A number in general decimal form: the shortest text that reads back as the same float.
std::string general(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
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

void setActive(const sw::ObjectRef& ref, bool active) {
  if (ref) ref->setActive(active);
}

}  // namespace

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

bool GameController::switchOn(const std::string& key) const {
  return prefs().getString(key) == names::kOn;
}

// --- set-up ----------------------------------------------------------------------------------

void GameController::start() {
  source_ = object().get<sw::AudioSource>();
  input_ = runtime().findModule<sw::Input>();
  tweens_ = runtime().findModule<sw::Tweens>();
  startRoutine(openingRoutine());
}

sw::Routine GameController::openingRoutine() {
  if (!switchOn(Constants::MUSIC)) {
    if (sw::SceneObject* music = scene().find(names::kBgMusic))
      if (auto* s = music->get<sw::AudioSource>()) s->setMute(true);
    if (source_) source_->setMute(true);
  }
  rep_button = false;
  score = 0;
  repcount = 0;
  native_width = 1280.0f;
  native_height = 800.0f;
  if (switchOn(Constants::MUSIC) && source_ && startCroudSound)
    source_->playOneShot(startCroudSound);

  co_await sw::wait(1.0f);

  // The first ball stands where the template stands; the camera stays where the intro has it.
  if (ball) tempBall = &scene().clone(*ball.get());
  swingType = random().range(0, 2);
  swingFactor = random().range(0.0f, 3.01f);
  if (Constants::CURRENT_MODE == names::kTimeAttackMode) {
    tam_obj = random().range(0, 3);
    placeTimeAttackObject();
  } else if (Constants::CURRENT_MODE == names::kRandomMode) {
    const sw::Vec3 p = randomTargetPlacement();
    if (plus_ten) plus_ten->setPosition(p);
  }
  counter = 0;
  invokeRepeating(names::kShowTimeGo, 15.0f, 1.0f);
  timeToGo = false;
}

sw::Vec3 GameController::randomTargetPlacement() {
  // x first, then y: the order of the draws is part of a seeded match.
  const float x = random().range(-4.35f, 5.0f);
  const float y = random().range(1.4f, 2.8f);
  return {x, y, kTargetPlaneZ};
}

void GameController::placeTimeAttackObject() {
  position = randomTargetPlacement();
  const sw::ObjectRef& chosen = tam_obj == 0 ? clok : tam_obj == 1 ? small_target : med_target;
  if (chosen) chosen->setPosition(position);
  setActive(clok, tam_obj == 0);
  setActive(small_target, tam_obj == 1);
  setActive(med_target, tam_obj == 2);
}

void GameController::InstantiateBallRandomly() {
  flik = false;
  boolcammove = false;
  isreplay = false;
  repcount = 0;
  object().setPosition({0.0f, kCameraHeight, 0.0f});
  object().setRotation(sw::identityRotation());

  const int i = random().range(0, 7);
  sw::SceneObject* spawn = i < int(spawnPoints.size()) ? spawnPoints[size_t(i)].get() : nullptr;
  if (!spawn)
    log().warning("GameController: spawn point " + std::to_string(i) +
                  " is not set; the ball stands where its template does");
  const sw::Vec3 at = spawn ? spawn->position() : (ball ? ball->position() : sw::Vec3(0.0f));
  const sw::Quat turn =
      spawn ? spawn->rotation() : (ball ? ball->rotation() : sw::identityRotation());
  tempBall = ball ? &scene().clone(*ball.get(), at, turn) : nullptr;

  swingType = random().range(0, 2);
  swingFactor = (i == 0 || i == 5) ? random().range(0.1f, 1.01f) : random().range(0.1f, 3.01f);

  if (tweens_) {
    tweens_->moveTo(object(), {.x = at.x, .z = at.z + -7.5f}, {.time = 0.0f});
    // The quaternion's y component taken as degrees: a spawn point's heading barely turns the
    // camera, which keeps facing the goal.
    tweens_->rotateTo(object(), {.y = turn.y}, {.time = 0.0f});
  }

  if (Constants::CURRENT_MODE == names::kTimeAttackMode) {
    setActive(clok, true);
    setActive(target, false);
    setActive(plus_ten, false);
    tam_obj = random().range(0, 3);
    placeTimeAttackObject();
  } else if (Constants::CURRENT_MODE == names::kTargetMode) {
    setActive(target, true);
    setActive(med_target, true);
    setActive(small_target, true);
    setActive(plus_ten, false);
  } else if (Constants::CURRENT_MODE == names::kRandomMode) {
    setActive(target, true);
    setActive(med_target, false);
    setActive(clok, false);
    setActive(plus_ten, true);
    const sw::Vec3 p = randomTargetPlacement();
    if (plus_ten) plus_ten->setPosition(p);
  }
}

// --- the per-frame step ------------------------------------------------------------------------

void GameController::update() {
  scoreAward();
  if (input_) {
    if (runtime().platform().android && input_->keyDown(sw::kKeyBack))
      runtime().loadScene(names::kMainMenuScene);
    if (runtime().platform().editor) {
      if (input_->mouseButtonDown(0)) OnTouchStart();
      if (input_->mouseButtonUp(0)) OnTouchEnd();
    }
    handleTouches();
  }
  if (boolcammove) followBall();
}

void GameController::scoreAward() {
  if (HowBouncy::oioi || HowBouncy::istarget || HowBouncy::isclok) {
    if (!isreplay) {
      if (HowBouncy::oioi)
        score += 10;
      else if (HowBouncy::large)
        score += 100;
      else if (HowBouncy::med)
        score += 500;
      else if (HowBouncy::small)
        score += 1000;
    }
    if (tempBall) scene().destroy(*tempBall.get());
    InstantiateBallRandomly();
    rep_button = true;
  }
  // Read again: a miss in the same frame replaces the ball just spawned.
  if (HowBouncy::miss && !HowBouncy::oioi) {
    if (tempBall) scene().destroy(*tempBall.get());
    InstantiateBallRandomly();
    rep_button = true;
  }
}

// --- kick input ----------------------------------------------------------------------------------

void GameController::handleTouches() {
  if (input_->touchCount() <= 0) return;
  // Only the first finger counts.
  const sw::Touch t = input_->touch(0);
  if (t.phase == sw::TouchPhase::Ended) {
    OnTouchEnd();
  } else if (t.phase == sw::TouchPhase::Began) {
    if (time().timeSinceLevelLoad < kSkipWindow && !Constants::SHOULD_SKIP) {
      SkipIntro();
      Constants::SHOULD_SKIP = true;
    } else if (timeToGo) {
      startPos = {t.position.x, t.position.y, 0.0f};
    }
  }
}

void GameController::OnTouchStart() {
  if (time().timeSinceLevelLoad < kSkipWindow && !Constants::SHOULD_SKIP) {
    SkipIntro();
    Constants::SHOULD_SKIP = true;
  } else if (timeToGo && input_) {
    startPos = input_->mousePosition();
  }
}

void GameController::OnTouchEnd() {
  if (!timeToGo) return;
  rep_button = false;
  if (input_) endPos = input_->mousePosition();
  if (canPlayNow) doAction();
}

void GameController::doAction() {
  if (ModeController::isGameOver || ModeController::isGamePaused) return;
  force = {endPos.x - startPos.x, endPos.y - startPos.y};
  if (glm::length(force) <= 70.0f) return;
  if (force.y <= 0.0f) return;
  if (flik) return;
  // Nothing to kick when the scene gave no ball.
  sw::SceneObject* kicked = tempBall.get();
  if (!kicked) return;
  flik = true;

  const std::string& mode = Constants::CURRENT_MODE;
  const char* firstKickKey = mode == names::kTimeAttackMode ? names::kTimeAttackFirstKick
                             : mode == names::kTargetMode   ? names::kTargetFirstKick
                             : mode == names::kRandomMode   ? names::kRandomFirstKick
                                                            : nullptr;
  if (firstKickKey && prefs().getInt(firstKickKey) == 0) prefs().setInt(firstKickKey, 1);

  rep = force;
  ball_loc = kicked->position();
  rep_swingFactor = swingFactor;
  rep_swingType = swingType;
  log().debug(text(rep) + "  " + text(ball_loc) + "  " + general(rep_swingFactor) + "  " +
              std::to_string(rep_swingType));

  if (switchOn(Constants::SOUND) && source_) {
    source_->clip = kick;
    source_->play();
  }

  force.x = std::clamp(force.x, -100.0f, 100.0f);
  force.y = std::clamp(force.y, 0.0f, 800.0f);
  const float forward = ball_loc.z / 6.0f + 9.0f;
  log().debug("Before   : " + general(force.x / 10.0f) + " :: " + general(force.y / 40.0f) +
              " :: " + general(forward));

  // Only the swipe's sideways part and rise steer the kick; its length is set by where the
  // ball stands.
  const sw::Vec3 local{force.x / 10.0f, std::clamp(force.y / 40.0f, 3.0f, 6.0f), forward};
  const sw::Quat frame = ball ? ball->rotation() : sw::identityRotation();
  if (auto* body = kicked->get<sw::RigidBody>()) body->addForce(frame * local * 400.0f);

  for (const SwingPush& p : kSwingPushes)
    startRoutine(AddSwingEffect(p.delay, int(swingFactor * float(p.multiplier))));

  if (auto* spin = kicked->get<RotateAround>()) spin->setEnabled(true);
  boolcammove = true;
}

sw::Routine GameController::AddSwingEffect(float delayFactor, int forceFactor) {
  co_await sw::wait(delayFactor);
  // The ball and the swing of the moment the push acts, not of the kick.
  sw::SceneObject* b = tempBall.get();
  if (!b) co_return;
  if (auto* body = b->get<sw::RigidBody>())
    body->addForce({swingType != 0 ? float(forceFactor) : -float(forceFactor), 0.0f, 0.0f});
}

// --- intro, countdown, camera
// ---------------------------------------------------------------------

void GameController::SkipIntro() {
  if (auto* follower = object().get<sw::PathFollower>()) follower->setEnabled(false);
  cancelInvoke();
  counter = 0;
  if (tweens_) {
    tweens_->moveTo(object(), {.x = 0.0f, .y = 2.86f, .z = 32.0f}, {.time = 0.2f});
    tweens_->rotateTo(object(), {.x = 1.22f, .y = 0.0f, .z = 0.0f}, {.time = 0.2f});
  }
  invokeRepeating(names::kShowTimeGo, 1.0f, 1.0f);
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
  if (switchOn(Constants::SOUND) && source_) {
    const sw::AudioClipPtr& whistle = counter <= 3 ? shortWhistle : longWhistle;
    if (whistle) source_->playOneShot(whistle);
  }
}

void GameController::followBall() {
  const float dt = time().deltaTime;
  sw::SceneObject* b = tempBall.get();
  sw::Vec3 p = object().position();
  // Past 20 m to either side the camera leaves the ball and settles at 25.
  if (p.x > 20.0f)
    p.x = lerp(p.x, 25.0f, 2.0f * dt);
  else if (p.x < -20.0f)
    p.x = lerp(p.x, -25.0f, 2.0f * dt);
  else if (b)
    p.x = lerp(p.x, b->position().x, 2.0f * dt);
  object().setPosition(p);

  if (p.z >= 40.0f) {
    p.z = lerp(p.z, 45.0f, 0.5f * dt);
    object().setPosition(p);
    if (object().position().z >= 45.0f) boolcammove = false;
  } else if (b) {
    p.z = lerp(p.z, b->position().z, 0.5f * dt);
    object().setPosition(p);
  }
}

void GameController::cammove(float val) {
  if (tweens_) tweens_->moveTo(object(), {.x = val, .z = 45.0f}, {.time = 2.0f});
}

#include "modes/mode_controller.h"

#include <algorithm>
#include <utility>

#include "match/constants.h"
#include "match/game_mode.h"
#include "match/scene_contract.h"
#include "match/show_ads.h"
#include "match/switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/render/mesh_renderer.h"

namespace {

// One step of the progress bar: a tenth of the reference width.
constexpr float kStep = 128.0f;
constexpr float kFullBar = 1280.0f;
// What "RandomMode" drains each second of play.
constexpr float kDrain = 10.67f;
// The clock object adds this many seconds.
constexpr float kClockBonus = 10.0f;

// The match shows these by turns: their art goes up with the scene, not in the frame one first
// shows.
void keepReady(sw::SceneObject* o) {
  if (!o) return;
  for (const auto& c : o->components())
    if (auto* m = dynamic_cast<sw::MeshRenderer*>(c.get())) m->readyWhileHidden = true;
  for (sw::SceneObject* child : o->children()) keepReady(child);
}

}  // namespace

std::span<const sw::Method> ModeController::methods() const {
  static const sw::Method table[] = {
      SW_METHOD(ModeController, StartPlaying),
      SW_METHOD(ModeController, replayy),
      SW_METHOD(ModeController, func_name),
  };
  return table;
}

// --- set-up ----------------------------------------------------------------------------------

void ModeController::start() {
  source_ = object().get<sw::AudioSource>();
  gui_ = runtime().findModule<sw::Gui>();

  playgame = false;
  native_width = 1280.0f;
  native_height = 800.0f;

  const GameMode mode = currentGameMode();
  if (int* best = bestScore(mode)) *best = prefs().getInt(gameModeKeys(mode).highScore);
  if (mode == GameMode::TimeAttack) {
    for (const sw::ObjectRef* ref : {&clok, &small_target, &med_target}) keepReady(ref->get());
    sw::setActive(target, false);
    sw::setActive(plus_ten, false);
  } else if (mode == GameMode::Target) {
    prog = native_width / 10.0f * 5.0f;
    sw::setActive(med_target, true);
    sw::setActive(small_target, true);
    sw::setActive(plus_ten, false);
  } else if (mode == GameMode::Random) {
    prog = native_width;
    sw::setActive(med_target, false);
    sw::setActive(plus_ten, true);
    sw::setActive(clok, false);
    invokeRepeating(names::kFuncName, 0.0f, 1.0f);
  }

  isGameOver = false;
  boxWindow = {150.0f, 200.0f, native_width - 350.0f, native_height - 300.0f};

  sw::Resources& res = resources();
  scoreTex = res.heldTexture("btnScore");
  lastScoreTex = res.heldTexture("btnLastScore");
  ballsLeftTex = res.heldTexture("btnBallsLeft");
  timeLeftTex = res.heldTexture("btnTimeLeft");
  popBgTex = res.heldTexture("popupGameOver");
  btnResume = res.heldTexture("resume");
  btnPause = res.heldTexture("pause");
  onBtnTex = res.heldTexture("on");
  offBtnTex = res.heldTexture("off");
  btnBack = res.heldTexture("backButton");
  btnPlayPause = btnPause;

  isGamePaused = false;

  if (prefs().getString(Constants::SOUND).empty()) prefs().setString(Constants::SOUND, names::kOn);
  onOffTex = soundIsOn(prefs()) ? onBtnTex : offBtnTex;

  isScoreSet = false;
  // Every match plays all twelve final-countdown clips, the first match of a run or not.
  cd_num = 0;
}

// --- messages ----------------------------------------------------------------------------------

void ModeController::StartPlaying(const std::string&) {
  playgame = true;
  log().debug("Game Start");
}

void ModeController::replayy() {
  repp = true;
}

bool ModeController::IsMobile() const {
  const sw::PlatformInfo& p = runtime().platform();
  return p.iosPhone || p.android;
}

// --- the per-frame rules -------------------------------------------------------------------------

void ModeController::update() {
  // Once main menu is chosen the time scale stays at the 1 it set: the click comes in the
  // layout pass, before this step, while the pause flag stays set.
  if (!leavingForMenu_) runtime().setTimeScale(isGamePaused ? 0.0f : 1.0f);

  const GameMode mode = currentGameMode();
  if (mode == GameMode::Target) {
    if (HowBouncyShared::istarget) {
      tenper = true;
      // From 640 in steps of 128 the bar lands exactly on full and stays there.
      if (prog < kFullBar) prog += kStep;
    }
    if (HowBouncyShared::miss) {
      if (!repp) {
        if (prog <= kStep)
          gameOver(GameMode::Target);
        else
          prog -= kStep;
      }
      repp = false;
    }
  } else if (mode == GameMode::TimeAttack) {
    if (HowBouncyShared::isclok) rem_time += kClockBonus;
  } else if (mode == GameMode::Random) {
    if (HowBouncyShared::isclok && prog < kFullBar) prog = std::min(prog + kStep, kFullBar);
  }
}

void ModeController::func_name() {
  if (!playgame || replayView()) return;
  if (prog > 0.0f) {
    prog -= kDrain;
    return;
  }
  gameOver(GameMode::Random);
}

// --- game over ---------------------------------------------------------------------------------

void ModeController::gameOver(GameMode mode) {
  const bool timeAttack = mode == GameMode::TimeAttack;
  if (mode == GameMode::Target) prog = 0.0f;

  // Compared with the best read at set-up; only a strictly greater score is stored.
  newBest_ = GameControllerShared::score > *bestScore(mode);
  bestShown_ = newBest_ ? GameControllerShared::score : *bestScore(mode);
  if (newBest_) prefs().setInt(gameModeKeys(mode).highScore, GameControllerShared::score);

  if (!timeAttack) log().debug("GAME OVER");
  if (mode == GameMode::Random) cancelInvoke(names::kFuncName);
  isGameOver = true;
  overAge_ = 0.0f;
  playClip(gover);
  if (newBest_) startRoutine(celebrate());
  Constants::SHOULD_SKIP = false;
  if (!timeAttack) requestAdvertisement(*this);
}

sw::Routine ModeController::celebrate() {
  // After the jingle's first notes, so the two do not sound as one.
  co_await sw::wait(1.1f);
  playClip(newBestCall);
}

int* ModeController::bestScore(GameMode mode) {
  static constexpr std::pair<GameMode, int ModeController::*> kFields[] = {
      {GameMode::TimeAttack, &ModeController::time_high},
      {GameMode::Target, &ModeController::target_high},
      {GameMode::Random, &ModeController::random_high},
  };
  for (const auto& [m, field] : kFields)
    if (m == mode) return &(this->*field);
  return nullptr;
}

// --- pausing -----------------------------------------------------------------------------------

bool ModeController::replayView() {
  return GameControllerShared::isreplay || GameControllerShared::showReplyCams;
}

bool ModeController::pauseButtonShown() const {
  return !replayView() && playgame && !isGameOver;
}

void ModeController::pauseMatch() {
  log().debug("Pause Button Ads");
  isGamePaused = true;
  playClip(gpause);
  requestAdvertisement(*this);
}

void ModeController::onApplicationPause(bool paused) {
  // As the pause button would, but quietly and without an advertisement: a phone call must
  // not cost the match. Time stops at once, before the next frame counts the time away.
  if (!paused || !pauseButtonShown() || isGamePaused) return;
  isGamePaused = true;
  runtime().setTimeScale(0.0f);
  log().debug("Paused: the program left the foreground");
}

// --- helpers -----------------------------------------------------------------------------------

void ModeController::playClip(const sw::AudioClipPtr& clip) {
  playEffect(prefs(), source_, clip);
}

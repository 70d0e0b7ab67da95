#include "scoring/shot_coach.h"

#include "match/scene_contract.h"
#include "match/shared_state.h"
#include "platform/core/game_time.h"
#include "platform/core/prefs.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "scoring/shot_reading.h"

const char* ShotCoach::text(Line line) {
  switch (line) {
    case Line::TooHigh:
      return "TOO HIGH - A SHORTER FLICK";
    case Line::Wide:
      return "WIDE - AIM AGAINST THE SWING";
    case Line::None:
      break;
  }
  return "";
}

const char* ShotCoach::countKey(Line line) {
  switch (line) {
    case Line::TooHigh:
      return names::kCoachTooHighShown;
    case Line::Wide:
      return names::kCoachWideShown;
    case Line::None:
      break;
  }
  return "";
}

ShotCoach::Line ShotCoach::diagnose() {
  const ShotReading::Reading& r = ShotReading::last();
  // A strike on the frame has its own banner, and a replay is not the player's shot.
  if (r.replay || r.woodwork != ShotReading::Woodwork::None) return Line::None;
  if (r.passage == ShotReading::Passage::OverBar) return Line::TooHigh;
  const bool wide = r.passage == ShotReading::Passage::Wide;
  // Swing type 1 bends towards +x, 0 towards -x: only a ball that went wide on the side the
  // swing carried it to was beaten by the swing.
  const bool withTheSwing = (GameControllerShared::rep_swingType != 0) == (r.atLine.x > 0.0f);
  if (wide && withTheSwing && GameControllerShared::rep_swingFactor > 0.0f) return Line::Wide;
  return Line::None;
}

void ShotCoach::start() {
  input_ = runtime().findModule<sw::Input>();
  ShotReading::clear();
}

void ShotCoach::update() {
  using HB = HowBouncyShared;
  if (showing_ != Line::None) {
    left_ -= time().deltaTime;
    const bool touched = input_ && input_->touchCount() > 0;
    if (left_ <= 0.0f || touched || ModeControllerShared::isGameOver) showing_ = Line::None;
  }
  if (pending_ != Line::None) {
    // The frame after the miss: the ball was replaced and the next one is in play.
    if (!ModeControllerShared::isGameOver && !ModeControllerShared::isGamePaused) {
      showing_ = pending_;
      left_ = seconds;
      prefs().setInt(countKey(pending_), prefs().getInt(countKey(pending_)) + 1);
    }
    pending_ = Line::None;
  }
  // The miss flag is up for one frame, when the score award replaces the ball; a shot whose
  // goal, target or bonus counted is no miss to coach.
  if (HB::miss && !HB::oioi && !HB::istarget && !HB::isclok) {
    const Line line = diagnose();
    if (line != Line::None && prefs().getInt(countKey(line)) < maxShows) pending_ = line;
  }
}

void ShotCoach::onGui() {
  if (showing_ == Line::None) return;
  auto* gui = runtime().findModule<sw::Gui>();
  if (!gui) return;
  const sw::Vec2 screen = runtime().screenSize();
  gui->setMatrix({screen.x / 1280.0f, screen.y / 800.0f, 1.0f});
  gui->label(at, text(showing_), &lineStyle);
}

#pragma once
// Coaching for a new player: after a miss whose cause the shot shows plainly, one line while
// the next ball is aimed. Over the bar: "TOO HIGH - A SHORTER FLICK"; wide on the side the
// swing bent it to: "WIDE - AIM AGAINST THE SWING". Each line is shown a few times in all,
// counted in the preferences, so it stops once the player has had it. It shows only after
// the shot's banner is gone (the next ball is in play) and goes at the next touch.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/gui/gui_style.h"

namespace sw {
class Input;
}

class ShotCoach : public sw::BehaviourOf<ShotCoach> {
 public:
  enum class Line { None, TooHigh, Wide };

  // --- scene settings ------------------------------------------------------------------------
  // How many times each line is shown, over all matches.
  int maxShows = 3;
  // How long a line stays, in game seconds, unless a touch ends it sooner.
  float seconds = 5.0f;
  // The band the line is drawn in, reference pixels.
  sw::Rect at{240.0f, 560.0f, 800.0f, 60.0f};
  sw::GuiStyle lineStyle;

  // The text of a line.
  static const char* text(Line line);
  // The preference key counting how often a line was shown.
  static const char* countKey(Line line);
  // What the last reading says went wrong, given the swing of the kick; None when nothing
  // plain did.
  static Line diagnose();

  // The line on screen now.
  Line shown() const { return showing_; }

  void start() override;
  void update() override;
  void onGui() override;

 private:
  sw::Input* input_ = nullptr;
  // Decided at the miss, shown from the next frame (the next ball's).
  Line pending_ = Line::None;
  Line showing_ = Line::None;
  float left_ = 0.0f;
};

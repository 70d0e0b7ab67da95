#pragma once
// The match HUD's looks (scene content): the replay button's style, the swing label's and the
// three camera buttons' custom styles 10, 11 and 12 of GameController's style set, in the
// game's navy and volt, each with its normal, pointed-at and pressed look.

class GameController;
class SceneLooks;

class HudLooks {
 public:
  // Fills the HUD's styles of `gc`; the other custom styles of its set are left as they are.
  static void apply(GameController& gc, SceneLooks& looks);
};

#pragma once
// The behaviour that applies the rules of the chosen mode, ends the match, keeps the best
// scores and draws the game screen.

#include "platform/core/behaviour.h"

class ModeController : public sw::BehaviourOf<ModeController> {
 public:
  // --- shared mode state (class-level; survives scene loads) -------------------------------
  static inline int ballsLeft = 0;   // declared; not used
  // Last whole second (12 down to 1) for which the final-countdown sound was played.
  static inline int cd_num = 0;
  static inline int score = 0;       // declared; not used (the match score is GameController's)
  static inline int lastScore = 0;   // declared; not used
  // Length of the progress bar in reference pixels.
  static inline float prog = 0.0f;
  static inline bool isGameOver = false;
  static inline bool isGamePaused = false;
  // Play is running: the countdown has ended and the match is not paused.
  static inline bool playgame = false;
};

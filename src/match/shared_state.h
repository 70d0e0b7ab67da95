#pragma once
// The class-level fields through which the behaviours meet: each behaviour inherits its struct
// here (and `Constants` holds its own), so behaviours include this header, never each other.
// They live for the whole process and survive scene loads. One table (shared_state.cpp) lists
// every field once, for the `state` record and for the reset.

#include <nlohmann/json_fwd.hpp>

#include "match/constants.h"
#include "platform/core/math.h"

// Shared match state of `GameController`.
struct GameControllerShared {
  // The replay camera-choice panel is open.
  static inline bool showReplyCams = false;
  // A replay of the last kick runs, from the camera choice until the next ball is spawned.
  static inline bool isreplay = false;
  // The replay button may be shown.
  static inline bool rep_button = false;
  // Replays chosen since the current ball was spawned.
  static inline int repcount = 0;
  // Swing direction of the last kick (0 or 1).
  static inline int rep_swingType = 0;
  // Swing strength of the last kick.
  static inline float rep_swingFactor = 0.0f;
  // The swipe of the last kick, end minus start, in reference pixels (the 1280x800 screen the
  // GUI is laid out in), before clamping.
  static inline sw::Vec2 rep{0.0f, 0.0f};
  // World position of the ball at the moment of the last kick.
  static inline sw::Vec3 ball_loc{0.0f, 0.0f, 0.0f};
  // Points of the current match.
  static inline int score = 0;
};

// Shared outcome state of `HowBouncy` (one set for the whole program).
struct HowBouncyShared {
  static inline bool oioi = false;      // the ball went into the goal
  static inline bool miss = false;      // the shot missed
  static inline bool istarget = false;  // the ball hit one of the three targets
  static inline bool isclok = false;    // the ball hit the clock or the bonus object
  // Size of the last target hit outside a replay; exactly one is set after any such hit.
  static inline bool small = false;
  static inline bool med = false;
  static inline bool large = false;
  // Counted touches of the current ball, by kind.
  static inline int tar_count = 0;
  static inline int mis_count = 0;
  static inline int gol_count = 0;
  static inline int clok_count = 0;
};

// Shared mode state of `ModeController`.
struct ModeControllerShared {
  static inline int ballsLeft = 0;  // declared; not used
  // Last whole second (12 down to 1) for which the final-countdown sound was played.
  static inline int cd_num = 0;
  static inline int score = 0;      // declared; not used (the match score is GameController's)
  static inline int lastScore = 0;  // declared; not used
  // Length of the progress bar in reference pixels.
  static inline float prog = 0.0f;
  static inline bool isGameOver = false;
  static inline bool isGamePaused = false;
  // Play is running: the countdown has ended and the match is not paused.
  static inline bool playgame = false;
};

// Every shared field, named "Class.field" (as in "GameController.score").
nlohmann::json sharedStateJson();
// Puts every shared field back to the value the program started with (for tests).
void resetSharedState();

#pragma once
// The behaviour on the match camera: the ball in play, the kick, the intro and countdown, the
// camera follow, the replay and the in-match HUD.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class GameController : public sw::BehaviourOf<GameController> {
 public:
  // --- shared match state (class-level; survives scene loads) ------------------------------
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
  // The swipe of the last kick, end minus start, in screen pixels, before clamping.
  static inline sw::Vec2 rep{0.0f, 0.0f};
  // World position of the ball at the moment of the last kick.
  static inline sw::Vec3 ball_loc{0.0f, 0.0f, 0.0f};
  // Points of the current match.
  static inline int score = 0;
};

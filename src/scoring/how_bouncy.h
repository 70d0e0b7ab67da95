#pragma once
// The behaviour on every ball: its bounciness, and what it touched, turned into the shot's
// outcome flags two seconds later.

#include "platform/core/behaviour.h"

class HowBouncy : public sw::BehaviourOf<HowBouncy> {
 public:
  // --- shared outcome state (class-level; one set for the whole program) -------------------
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

#pragma once
// The behaviour on every ball: its bounciness, and what it touched, turned into the shot's
// outcome flags two seconds later.

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

class HowBouncy : public sw::BehaviourOf<HowBouncy> {
 public:
  // --- scene-editor fields (on the ball template) ------------------------------------------
  // Bounciness given to the ball's collision material at creation.
  float bounciness = 0.0f;
  // Popup cloned when a goal is counted.
  sw::ObjectRef golpopup;
  // Popup cloned when a miss is counted.
  sw::ObjectRef misspopup;
  // Popup cloned for the large target (100 points).
  sw::ObjectRef hundred_popup;
  // Popup cloned for the medium target (500 points).
  sw::ObjectRef fhundred_popup;
  // Popup cloned for the small target (1000 points).
  sw::ObjectRef tenhundred_popup;
  // Popup cloned for the clock or the bonus object.
  sw::ObjectRef tenpopup;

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

  // Clears the outcome of the previous ball and sets the bounciness.
  void start() override;
  // The goal structure slows the ball and may count a miss.
  void onContact(sw::SceneObject& other) override;
  // Trigger volumes classify the shot by their names.
  void onTrigger(sw::SceneObject& other) override;

 private:
  enum class Outcome { Goal, Miss, Target, Clock };
  // Clones a popup template in place (not during a replay).
  void showPopup(const sw::ObjectRef& popup);
  // Raises the outcome's flag two game seconds from now.
  sw::Routine raiseLater(Outcome outcome);
};

#pragma once
// The behaviour on every ball: its bounciness, and what it touched, turned into the shot's
// outcome flags two seconds later.

#include "match/shared_state.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

// Its class-level outcome flags and counters are HowBouncyShared's (match/shared_state.h).
class HowBouncy : public sw::BehaviourOf<HowBouncy>, public HowBouncyShared {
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

  // Clears the outcome of the previous ball and sets the bounciness.
  void start() override;
  // The goal structure slows the ball and may count a miss.
  void onContact(sw::SceneObject& other) override;
  // Trigger volumes classify the shot by their names.
  void onTrigger(sw::SceneObject& other) override;

 private:
  enum class Outcome { Goal, Miss, Target, Clock };
  // A touch of the goal structure or the miss volume.
  void countMiss();
  // Clones a popup template in place (not during a replay).
  void showPopup(const sw::ObjectRef& popup);
  // Raises the outcome's flag two game seconds from now.
  sw::Routine raiseLater(Outcome outcome);
};

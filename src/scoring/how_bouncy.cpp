#include "scoring/how_bouncy.h"

#include <string>

#include "match/scene_contract.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

void HowBouncy::start() {
  // The size flags are left alone: a clock outcome still scores the last target's size.
  oioi = miss = istarget = isclok = false;
  tar_count = mis_count = gol_count = clok_count = 0;
  if (auto* collider = object().get<sw::Collider>()) collider->setBounciness(bounciness);
}

void HowBouncy::onContact(sw::SceneObject& other) {
  const std::string& name = other.name();
  if (name != names::kNet && name != names::kGoalFrame) return;
  // The goal structure soaks up the ball's speed on every hit, counted or not.
  if (auto* body = object().get<sw::RigidBody>()) body->setVelocity(body->velocity() / 6.0f);
  countMiss();
}

void HowBouncy::countMiss() {
  // A counted goal, target or clock blocks it; only the first miss of a ball shows and rises.
  if (gol_count > 0 || clok_count > 0 || tar_count > 0) return;
  if (++mis_count > 1) return;
  showPopup(misspopup);
  startRoutine(raiseLater(Outcome::Miss));
}

void HowBouncy::onTrigger(sw::SceneObject& other) {
  const std::string& name = other.name();
  if (name == names::kMissVolume) {
    countMiss();
  } else if (name == names::kTargetLarge || name == names::kTargetSmall ||
             name == names::kTargetMedium) {
    if (gol_count > 0 || clok_count > 0) return;
    if (++tar_count > 1) return;
    if (!GameControllerShared::isreplay) {
      const bool isLarge = name == names::kTargetLarge, isSmall = name == names::kTargetSmall;
      showPopup(isLarge ? hundred_popup : isSmall ? tenhundred_popup : fhundred_popup);
      large = isLarge;
      small = isSmall;
      med = !isLarge && !isSmall;
    }
    startRoutine(raiseLater(Outcome::Target));
  } else if (name == names::kGoalVolume) {
    if (tar_count > 0 || clok_count > 0) return;
    if (++gol_count > 1) return;
    showPopup(golpopup);
    startRoutine(raiseLater(Outcome::Goal));
  } else if (name == names::kTargetClock || name == names::kPlusTen) {
    if (gol_count > 0 || tar_count > 0) return;
    if (++clok_count > 1) return;
    showPopup(tenpopup);
    startRoutine(raiseLater(Outcome::Clock));
  }
}

void HowBouncy::showPopup(const sw::ObjectRef& popup) {
  if (GameControllerShared::isreplay || !popup) return;
  scene().clone(*popup.get());
}

sw::Routine HowBouncy::raiseLater(Outcome outcome) {
  // Ends with the ball: a replaced ball's pending outcome never rises.
  co_await sw::wait(2.0f);
  switch (outcome) {
    case Outcome::Goal:
      oioi = true;
      break;
    case Outcome::Miss:
      miss = true;
      break;
    case Outcome::Target:
      istarget = true;
      break;
    case Outcome::Clock:
      isclok = true;
      break;
  }
}

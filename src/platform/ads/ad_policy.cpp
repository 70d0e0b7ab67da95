#include "ad_policy.h"

namespace sw {

bool AdPolicy::allows(double now, bool playRunning) const {
  if (playRunning || now < settings_.quietSecondsAtStart) return false;
  if (!anyShown_) return true;
  return playedSinceLast_ && now - lastShown_ >= settings_.secondsBetween;
}

void AdPolicy::shown(double now) {
  anyShown_ = true;
  lastShown_ = now;
  playedSinceLast_ = false;
}

}  // namespace sw

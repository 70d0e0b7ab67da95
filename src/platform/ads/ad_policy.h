#pragma once
// When an interstitial may start, for the player's sake: never while the ball is in play, none
// in the first minute after the program starts, at most one in each few minutes, and never two
// back to back (play must have run between them). Times are seconds since the program started.

#include "ad_settings.h"

namespace sw {

class AdPolicy {
 public:
  explicit AdPolicy(const AdPolicySettings& settings) : settings_(settings) {}

  bool allows(double now, bool playRunning) const;
  // An interstitial started.
  void shown(double now);
  // Play ran since the last one.
  void playRan() { playedSinceLast_ = true; }

 private:
  AdPolicySettings settings_;
  bool anyShown_ = false;
  double lastShown_ = 0;
  bool playedSinceLast_ = false;
};

}  // namespace sw

#pragma once
// When an interstitial may start, for the player's sake: none before the player's first match
// of the run has ended (its result left), none while a match is on (its intro, play, pauses
// and result: only leaving it is a break), and at least `secondsBetween` of play between two.
// It also counts the player's moments (see InterstitialService::moment). Times are run seconds.

#include <cstdint>

#include "ad_settings.h"
#include "interstitial_service.h"

namespace sw {

class AdPolicy {
 public:
  explicit AdPolicy(const AdPolicySettings& settings) : settings_(settings) {}

  bool allows(const PlayState& now) const;
  // One frame of `seconds` in `state`; `pressed`: the player pressed something in it.
  void frame(const PlayState& state, double seconds, bool pressed);
  // An interstitial started.
  void shown();
  std::uint64_t moment() const { return moment_; }

 private:
  bool firstMatchEnded(const PlayState& now) const;

  AdPolicySettings settings_;
  // A match of this run has reached its result.
  bool resultSeen_ = false;
  bool anyShown_ = false;
  double playSinceShown_ = 0;
  std::uint64_t moment_ = 0;
};

}  // namespace sw

#pragma once
// Tells the interstitial service when the ball is in play (the countdown has ended and the
// match is neither paused nor over), so interstitials wait for a break. On "GameObjectAds" in
// "Game Play"; outside that scene nothing is in play.

#include "platform/core/behaviour.h"

namespace ads {

class PlayBreaks : public sw::BehaviourOf<PlayBreaks> {
 public:
  void start() override;
  // Read from the shared match state at the moment the service asks.
  static bool playRunning();

 protected:
  void detached() override;
};

}  // namespace ads

#pragma once
// Tells the interstitial service where the player is in the match, from the mode controller's
// shared state: the match is on until the player leaves it (a scene load is asked for), the
// ball is in play once the countdown has ended while the match is neither paused nor over.
// On "GameObjectAds" in "Game Play"; outside that scene no match is on.

#include "platform/ads/interstitial_service.h"
#include "platform/core/behaviour.h"

namespace ads {

class PlayBreaks : public sw::BehaviourOf<PlayBreaks> {
 public:
  void start() override;
  // Read at the moment the service asks.
  sw::PlayState state() const;

 protected:
  void detached() override;
};

}  // namespace ads

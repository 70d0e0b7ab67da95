#pragma once
// Initialises the interstitial service at creation and, on each "ShowAds" message, makes a
// request (showWhenReady) that tests every half second of game time. It belongs on
// "GameObjectAds" in both scenes.
// The advertising behaviours live in namespace ads: `pause` would otherwise meet POSIX pause().

#include <span>
#include <string>

#include "platform/core/behaviour.h"

namespace ads {

class ShowAdOnStart : public sw::BehaviourOf<ShowAdOnStart> {
 public:
  // Game identifier of the interstitial service.
  std::string gameId;
  // Initialise the service in test mode.
  bool enableTestMode = true;

  void start() override;
  // Starts a request of its own, which shows at most one advertisement.
  void ShowAds();

  std::span<const sw::Method> methods() const override {
    static const sw::Method table[] = {SW_METHOD(ShowAdOnStart, ShowAds)};
    return table;
  }

 private:
  static constexpr float kPollSeconds = 0.5f;
};

}  // namespace ads

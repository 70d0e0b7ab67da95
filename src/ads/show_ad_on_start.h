#pragma once
// Initialises the interstitial service at creation and, on each "ShowAds" message, waits until
// an advertisement is ready and shows it. It belongs on "GameObjectAds" in both scenes.
// The advertising behaviours live in namespace ads: `pause` would otherwise meet POSIX pause().

#include <span>
#include <string>

#include "platform/core/behaviour.h"

namespace sw {
class InterstitialService;
}

namespace ads {

class ShowAdOnStart : public sw::BehaviourOf<ShowAdOnStart> {
 public:
  // Game identifier of the interstitial service.
  std::string gameId;
  // Initialise the service in test mode.
  bool enableTestMode = true;

  void start() override;
  // Starts a routine of its own that shows one advertisement once one is ready.
  void ShowAds();

  std::span<const sw::Method> methods() const override {
    static const sw::Method table[] = {SW_METHOD(ShowAdOnStart, ShowAds)};
    return table;
  }

 private:
  sw::Routine ShowWhenInitialized();
  sw::InterstitialService* service() const;
};

}  // namespace ads

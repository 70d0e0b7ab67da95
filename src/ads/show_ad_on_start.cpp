/*
 * Initialises the interstitial service when its object starts, if the service is supported, and
 * turns each ShowAds() call into a separate polling routine.
 */
#include "ads/show_ad_on_start.h"

#include "ads/show_when_ready.h"
#include "platform/ads/ads.h"
#include "platform/core/runtime.h"

namespace ads {

void ShowAdOnStart::start() {
  sw::Ads* a = runtime().findModule<sw::Ads>();
  if (a && a->interstitial().isSupported()) a->interstitial().initialize(gameId, enableTestMode);
}

void ShowAdOnStart::ShowAds() {
  startRoutine(showWhenReady(runtime(), kPollSeconds));
}

}  // namespace ads

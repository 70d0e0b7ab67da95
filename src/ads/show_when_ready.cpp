/*
 * Polls the interstitial service from a routine until it can show once, and gives up when the
 * service's moment differs from the one noted at the start.
 */
#include "ads/show_when_ready.h"

#include "platform/ads/ads.h"
#include "platform/core/runtime.h"

namespace ads {

sw::Routine showWhenReady(sw::Runtime& runtime, float seconds) {
  sw::Ads* ads = runtime.findModule<sw::Ads>();
  // A run without advertising polls nothing.
  if (!ads) co_return;
  sw::InterstitialService& service = ads->interstitial();
  const std::uint64_t moment = service.moment();
  for (;;) {
    // Tested before readiness, so a stale request is dropped even when an advertisement is ready.
    if (service.moment() != moment) {
      sw::Trace& t = runtime.trace();
      if (t.enabled()) t.record("ad", {{"event", "interstitial request dropped"}});
      co_return;
    }
    if (service.isInitialized() && service.isReady()) {
      service.show();
      co_return;
    }
    co_await sw::wait(seconds);
  }
}

}  // namespace ads

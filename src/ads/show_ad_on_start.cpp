#include "ads/show_ad_on_start.h"

#include "platform/ads/ads.h"
#include "platform/core/runtime.h"

namespace ads {

sw::InterstitialService* ShowAdOnStart::service() const {
  sw::Ads* a = runtime().findModule<sw::Ads>();
  return a ? &a->interstitial() : nullptr;
}

void ShowAdOnStart::start() {
  sw::InterstitialService* s = service();
  if (s && s->isSupported()) s->initialize(gameId, enableTestMode);
}

void ShowAdOnStart::ShowAds() {
  startRoutine(ShowWhenInitialized());
}

sw::Routine ShowAdOnStart::ShowWhenInitialized() {
  for (;;) {
    sw::InterstitialService* s = service();
    if (s && s->isInitialized() && s->isReady()) {
      s->show();
      co_return;
    }
    co_await sw::wait(0.5f);
  }
}

}  // namespace ads

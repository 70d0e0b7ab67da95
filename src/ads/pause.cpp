#include "ads/pause.h"

#include "match/scene_contract.h"
#include "platform/ads/ads.h"
#include "platform/core/runtime.h"

namespace ads {

sw::InterstitialService* pause::service() const {
  sw::Ads* a = runtime().findModule<sw::Ads>();
  return a ? &a->interstitial() : nullptr;
}

void pause::start() {
  if (sw::Ads* a = runtime().findModule<sw::Ads>())
    a->interstitial().initialize(a->settings().interstitial.gameId, false);
}

void pause::pausepanel() {
  if (pausep) pausep->setActive(true);
  runtime().setTimeScale(0.0f);
  startRoutine(ShowWhenReady());
}

void pause::resume() {
  if (pausep) pausep->setActive(false);
  runtime().setTimeScale(1.0f);
  startRoutine(ShowWhenReady());
}

void pause::mainmenu() {
  runtime().loadScene(names::kMainMenuScene);
  runtime().setTimeScale(1.0f);
  startRoutine(ShowWhenReady());
}

sw::Routine pause::ShowWhenReady() {
  for (;;) {
    sw::InterstitialService* s = service();
    if (s && s->isReady()) {
      s->show();
      co_return;
    }
    co_await sw::nextFrame();
  }
}

}  // namespace ads

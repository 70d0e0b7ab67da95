/*
 * Ties the panel, the runtime's time scale and interstitial requests together: pausing sets the
 * scale to 0, and both ways out set it back to 1.
 */
#include "ads/pause.h"

#include "ads/show_when_ready.h"
#include "match/scene_contract.h"
#include "platform/ads/ads.h"
#include "platform/core/runtime.h"

namespace ads {

void pause::start() {
  if (sw::Ads* a = runtime().findModule<sw::Ads>())
    a->interstitial().initialize(a->settings().interstitial.gameId, false);
}

void pause::pausepanel() {
  if (pausep) pausep->setActive(true);
  runtime().setTimeScale(0.0f);
  startRoutine(showWhenReady(runtime(), 0.0f));
}

void pause::resume() {
  if (pausep) pausep->setActive(false);
  runtime().setTimeScale(1.0f);
  startRoutine(showWhenReady(runtime(), 0.0f));
}

void pause::mainmenu() {
  runtime().loadScene(names::kMainMenuScene);
  // The scale belongs to the runtime, and pausepanel may have left it at 0.
  runtime().setTimeScale(1.0f);
  startRoutine(showWhenReady(runtime(), 0.0f));
}

}  // namespace ads

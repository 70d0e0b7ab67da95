#include "ads/play_breaks.h"

#include "modes/mode_controller.h"
#include "platform/ads/ads.h"
#include "platform/core/runtime.h"

namespace ads {

bool PlayBreaks::playRunning() {
  return ModeController::playgame && !ModeController::isGamePaused && !ModeController::isGameOver;
}

void PlayBreaks::start() {
  if (sw::Ads* a = runtime().findModule<sw::Ads>()) a->interstitial().setPlayRunning(&playRunning);
}

void PlayBreaks::detached() {
  if (sw::Ads* a = runtime().findModule<sw::Ads>()) a->interstitial().setPlayRunning(nullptr);
}

}  // namespace ads

/*
 * Lets the interstitial service ask for the state of play through a callback, which reads the
 * shared match flags afresh at each call.
 */
#include "ads/play_breaks.h"

#include "match/shared_state.h"
#include "platform/ads/ads.h"
#include "platform/core/runtime.h"

namespace ads {

sw::PlayState PlayBreaks::state() const {
  sw::PlayState s;
  s.inMatch = !runtime().sceneLoadPending();
  s.over = ModeControllerShared::isGameOver;
  // A paused match gives inMatch true but playing false.
  s.playing =
      s.inMatch && ModeControllerShared::playgame && !ModeControllerShared::isGamePaused && !s.over;
  return s;
}

void PlayBreaks::start() {
  if (sw::Ads* a = runtime().findModule<sw::Ads>())
    a->interstitial().setPlayState([this] { return state(); });
}

void PlayBreaks::detached() {
  // The callback captures this, so it must not outlast the behaviour.
  if (sw::Ads* a = runtime().findModule<sw::Ads>()) a->interstitial().setPlayState(nullptr);
}

}  // namespace ads

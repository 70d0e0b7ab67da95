#include "ad_policy.h"

namespace sw {

bool AdPolicy::firstMatchEnded(const PlayState& now) const {
  // Asked while a match is on, the answer is no anyway; so a result seen means it was left.
  return !settings_.noneBeforeFirstMatch || resultSeen_ || now.over;
}

bool AdPolicy::allows(const PlayState& now) const {
  if (now.inMatch || !firstMatchEnded(now)) return false;
  return !anyShown_ || playSinceShown_ >= settings_.secondsBetween;
}

void AdPolicy::frame(const PlayState& state, double seconds, bool pressed) {
  if (state.over) resultSeen_ = true;
  if (state.playing) playSinceShown_ += seconds;
  if (state.playing || pressed) ++moment_;
}

void AdPolicy::shown() {
  anyShown_ = true;
  playSinceShown_ = 0;
}

}  // namespace sw

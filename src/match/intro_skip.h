#pragma once
// The intro's skip window: a touch this early in a match cuts the intro short, once. The kick's
// touch handling and the "TAP TO SKIP" hint both read it here.

#include "match/constants.h"

// Seconds after the scene loads in which a touch still skips the intro.
inline constexpr double kIntroSkipSeconds = 15.0;

// A touch now would skip the intro: inside the window, and not skipped yet.
inline bool introSkippable(double timeSinceLevelLoad) {
  return timeSinceLevelLoad < kIntroSkipSeconds && !Constants::SHOULD_SKIP;
}

/*
 * Draws the skip prompt on each GUI pass for which introSkippable() accepts the time since the
 * scene loaded, in a style built once at start.
 */
#include "looks/intro_skip_hint.h"

#include "looks/hint_label.h"
#include "match/intro_skip.h"

void IntroSkipHint::start() {
  style_ = hintStyle("intro skip hint", {1.0f, 1.0f, 1.0f, 1.0f}, 34.0f, 0.6f);
}

void IntroSkipHint::onGui() {
  if (!introSkippable(time().timeSinceLevelLoad)) return;
  drawHint(runtime(), {440.0f, 700.0f, 400.0f, 60.0f}, "TAP TO SKIP", style_);
}

/*
 * Builds the hint's style once at start, then draws the text with it on each GUI pass.
 */
#include "looks/sandbox_hint.h"

#include "looks/hint_label.h"
#include "platform/core/palette.h"

void SandboxHint::start() {
  style_ = hintStyle("sandbox hint", sw::palette::kVolt, 30.0f, 0.75f);
}

void SandboxHint::onGui() {
  drawHint(runtime(), {240.0f, 24.0f, 800.0f, 56.0f}, text, style_);
}

#include "looks/sandbox_hint.h"

#include "looks/hint_label.h"

void SandboxHint::start() {
  style_ = hintStyle("sandbox hint", {0.784f, 0.953f, 0.114f, 1.0f}, 30.0f, 0.75f);
}

void SandboxHint::onGui() { drawHint(runtime(), {240.0f, 24.0f, 800.0f, 56.0f}, text, style_); }

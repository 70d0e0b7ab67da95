/*
 * Draws one line of text centred near the top of the screen, in a layout of 1280 by 800 units.
 */
#include "scenes/sandbox_hint.h"

#include "platform/core/runtime.h"
#include "platform/gui/gui.h"

void SandboxHint::start() {
  style_.name = "sandbox hint";
  style_.normal.fill = {0.05f, 0.09f, 0.2f, 0.75f};
  style_.normal.textColor = {0.784f, 0.953f, 0.114f, 1.0f};
  style_.alignment = sw::TextAnchor::MiddleCenter;
  style_.fontSize = 30.0f;
  style_.bold = true;
}

void SandboxHint::onGui() {
  auto* gui = runtime().findModule<sw::Gui>();
  if (!gui) return;
  const sw::Vec2 screen = runtime().screenSize();
  // A 1920 by 1200 screen gives 1.5 on both axes, so the label starts at x 360.
  gui->setMatrix({screen.x / 1280.0f, screen.y / 800.0f, 1.0f});
  gui->label({240.0f, 24.0f, 800.0f, 56.0f}, text, &style_);
}

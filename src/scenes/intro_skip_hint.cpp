/*
 * Draws a tap prompt near the bottom of the screen until the skip flag is set or the time window
 * runs out.
 */
#include "scenes/intro_skip_hint.h"

#include "match/constants.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"

void IntroSkipHint::start() {
  style_.name = "intro skip hint";
  style_.normal.fill = {0.05f, 0.09f, 0.2f, 0.6f};
  style_.normal.textColor = {1.0f, 1.0f, 1.0f, 1.0f};
  style_.alignment = sw::TextAnchor::MiddleCenter;
  style_.fontSize = 34.0f;
  style_.bold = true;
}

void IntroSkipHint::onGui() {
  if (Constants::SHOULD_SKIP || time().timeSinceLevelLoad >= skipWindow) return;
  auto* gui = runtime().findModule<sw::Gui>();
  if (!gui) return;
  const sw::Vec2 screen = runtime().screenSize();
  // Set before the label, so its rectangle is in 1280 x 800 units at any resolution: 440 + 400 / 2
  // = 640 centres it.
  gui->setMatrix({screen.x / 1280.0f, screen.y / 800.0f, 1.0f});
  gui->label({440.0f, 700.0f, 400.0f, 60.0f}, "TAP TO SKIP", &style_);
}

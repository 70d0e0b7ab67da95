/*
 * Polls the back key each frame and handles the button in the GUI pass; both end in leave(), where
 * a flag lets only the first request through.
 */
#include "menus/sandbox_exit.h"

#include "match/scene_contract.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

void SandboxExit::start() {
  input_ = runtime().findModule<sw::Input>();
}

void SandboxExit::update() {
  if (input_ && input_->keyDown(sw::kKeyBack)) leave();
}

void SandboxExit::onGui() {
  auto* gui = runtime().findModule<sw::Gui>();
  if (!gui) return;
  const sw::Vec2 screen = runtime().screenSize();
  // Each axis scales separately: at 1920x1200 both factors are 1.5, so the button's left edge, 16,
  // lands at pixel 24.
  gui->setMatrix({screen.x / 1280.0f, screen.y / 800.0f, 1.0f});
  if (gui->button(at, "", &buttonStyle)) leave();
}

void SandboxExit::leave() {
  // A second press while the menu loads would ask for it again.
  if (leaving_) return;
  leaving_ = true;
  runtime().loadScene(names::kMainMenuScene);
}

/*
 * Draws one constant caption through the Gui module, in a 1280 x 800 space that start() sets
 * before any GUI pass.
 */
#include "modes/time_attack_mode.h"

#include "platform/core/runtime.h"
#include "platform/gui/gui.h"

void TimeAttackMode::start() {
  gui_ = runtime().findModule<sw::Gui>();
  native_width = 1280.0f;
  native_height = 800.0f;
}

void TimeAttackMode::onGui() {
  if (!gui_) return;
  gui_->scaleToScreen({native_width, native_height});
  gui_->label({native_width - 300.0f, 20.0f, 400.0f, 50.0f}, "TIME : 00:00:30", &labelStyle);
}

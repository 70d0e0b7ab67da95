#pragma once
// The way out of a sandbox scene: a menu button in its top-left corner, and the back key
// (Escape on the desktop), both back to "Main Menu".

#include "platform/core/behaviour.h"
#include "platform/gui/gui_style.h"

namespace sw {
class Input;
}

class SandboxExit : public sw::BehaviourOf<SandboxExit> {
 public:
  // The button's look and where it stands, reference pixels.
  sw::GuiStyle buttonStyle;
  sw::Rect at{16.0f, 14.0f, 160.0f, 80.0f};

  void start() override;
  void update() override;
  void onGui() override;

 private:
  void leave();
  sw::Input* input_ = nullptr;
  bool leaving_ = false;
};

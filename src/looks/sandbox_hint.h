#pragma once
// A one-line hint across the top of a sandbox scene, telling the player what to try.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/gui/gui_style.h"

class SandboxHint : public sw::BehaviourOf<SandboxHint> {
 public:
  // The hint, in the game's lettering.
  std::string text;

  void start() override;
  void onGui() override;

 private:
  sw::GuiStyle style_;
};

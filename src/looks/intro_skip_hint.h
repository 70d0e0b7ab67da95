#pragma once
// "TAP TO SKIP" along the bottom of the screen while a tap would still cut the intro short.

#include "platform/core/behaviour.h"
#include "platform/gui/gui_style.h"

class IntroSkipHint : public sw::BehaviourOf<IntroSkipHint> {
 public:
  void start() override;
  void onGui() override;

 private:
  sw::GuiStyle style_;
};

#pragma once
// A fixed time label, "TIME : 00:00:30", in the top right corner. Its text never changes.

#include "platform/core/behaviour.h"
#include "platform/gui/gui_style.h"

namespace sw {
class Gui;
}

class TimeAttackMode : public sw::BehaviourOf<TimeAttackMode> {
 public:
  // Reference resolution, set at set-up.
  float native_width = 0.0f;
  float native_height = 0.0f;
  // Style of the label.
  sw::GuiStyle labelStyle;

  void start() override;
  void onGui() override;

 private:
  sw::Gui* gui_ = nullptr;
};

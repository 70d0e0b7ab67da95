#pragma once
// A text of the retained user-interface layer.

#include <string>

#include "gui.h"
#include "ui_element.h"

namespace sw {

class UiLabel : public ComponentOf<UiLabel, UiElement> {
 public:
  std::string text;
  GuiStyle style;

 protected:
  bool draw(Gui& gui) override {
    gui.label(rect, text, &style);
    return false;
  }
};

}  // namespace sw

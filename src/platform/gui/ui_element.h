#pragma once
// The retained user-interface layer: labels, images and buttons kept as components on scene
// objects and drawn by the UiCanvas on an object above them, over the immediate GUI. Code
// changes their fields (a label's text, an image's texture) and the next pass shows it.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

class Gui;

class UiElement : public Component {
 public:
  // Where it is drawn, in the canvas's reference pixels (origin top-left, y down).
  Rect rect;

  // The frame of the last drawing pass that put it on screen; -1 before any.
  std::int64_t drawnFrame() const { return drawnFrame_; }

 protected:
  friend class UiCanvas;
  // Draws the element in the current pass; true when it was clicked (buttons only).
  virtual bool draw(Gui& gui) = 0;

 private:
  std::int64_t drawnFrame_ = -1;
};

}  // namespace sw

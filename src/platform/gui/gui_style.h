#pragma once
// How a control is drawn: backgrounds and text colours for its normal, hovered and pressed
// states, font, alignment, padding and wrapping. Styles are scene content; the defaults here
// draw nothing but white text in the top-left corner.

#include <string>

#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace sw {

// Where content sits inside a control's padded rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Space between a control's edge and its content, in reference pixels.
struct GuiPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// The look of one state of a control.
struct GuiStyleState {
  // Stretched over the whole control; without one, `fill` is drawn (alpha 0: nothing).
  TexturePtr background;
  Vec4 fill{0.0f};
  Vec4 textColor{1.0f};
};

struct GuiStyle {
  // Shown in GUI trace records.
  std::string name;
  GuiStyleState normal;
  // Pointer over the control. A state with neither background nor fill looks like `normal`.
  GuiStyleState hover;
  // Pressed and the pointer still over it; falls back to `normal` like `hover`.
  GuiStyleState active;
  // Text height in reference pixels; 0 takes the GUI's default size.
  float fontSize = 0;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  GuiPadding padding;
  // Breaks lines at spaces to fit the padded width.
  bool wordWrap = false;
  // A copy of the text drawn under it, `shadowOffset` reference pixels down and right, so
  // lettering reads over a busy picture. Alpha 0: none.
  Vec4 textShadow{0.0f};
  float shadowOffset = 2.0f;
};

}  // namespace sw

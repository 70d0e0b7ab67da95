#pragma once
// A style set: the styles of the standard controls and custom styles addressed by index.

#include <vector>

#include "gui_style.h"

namespace sw {

struct GuiSkin {
  GuiStyle box;
  GuiStyle button;
  GuiStyle label;
  GuiStyle scrollView;
  // Scroll bar track and the thumb that shows and drags the visible part.
  GuiStyle scrollbar;
  GuiStyle scrollbarThumb;
  std::vector<GuiStyle> customStyles;

  // Custom style `index` counted from 0; null when the set has no such style (the control
  // then draws in its standard style).
  const GuiStyle* custom(int index) const {
    return index >= 0 && size_t(index) < customStyles.size() ? &customStyles[size_t(index)]
                                                             : nullptr;
  }

  // The platform's own look: a dark translucent box, grey buttons that light up under the
  // pointer, white labels.
  static GuiSkin makeDefault();
};

}  // namespace sw

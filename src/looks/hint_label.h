#pragma once
// The game's one-line hints: bold, centred lettering on a translucent navy band, placed in
// the 1280x800 reference space so they sit in the same spot on every screen.

#include <string_view>

#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_style.h"

inline sw::GuiStyle hintStyle(const char* name, sw::Vec4 textColour, float fontSize,
                              float bandAlpha) {
  sw::GuiStyle s;
  s.name = name;
  s.normal.fill = {0.05f, 0.09f, 0.2f, bandAlpha};
  s.normal.textColor = textColour;
  s.alignment = sw::TextAnchor::MiddleCenter;
  s.fontSize = fontSize;
  s.bold = true;
  return s;
}

inline void drawHint(sw::Runtime& runtime, sw::Rect at, std::string_view text,
                     const sw::GuiStyle& style) {
  auto* gui = runtime.findModule<sw::Gui>();
  if (!gui) return;
  gui->scaleToScreen();
  gui->label(at, text, &style);
}

/*
 * Builds the default skin as a value by setting only what differs from the GuiStyle defaults, so a
 * field not assigned here keeps the default from gui_style.h.
 */
#include "gui_skin.h"

namespace sw {

GuiSkin GuiSkin::makeDefault() {
  GuiSkin s;
  s.box.name = "box";
  s.box.normal.fill = Vec4(0.08f, 0.08f, 0.1f, 0.6f);
  s.box.alignment = TextAnchor::UpperCenter;
  // Order is left, right, top, bottom; the button below thus gets 6 at its sides and 4 above and
  // below.
  s.box.padding = {6, 6, 6, 6};
  s.box.wordWrap = true;

  s.button.name = "button";
  s.button.normal.fill = Vec4(0.22f, 0.24f, 0.28f, 0.9f);
  s.button.hover.fill = Vec4(0.32f, 0.35f, 0.4f, 0.95f);
  s.button.active.fill = Vec4(0.14f, 0.15f, 0.18f, 1.0f);
  s.button.alignment = TextAnchor::MiddleCenter;
  s.button.padding = {6, 6, 4, 4};

  s.label.name = "label";
  s.label.wordWrap = true;

  s.scrollView.name = "scrollview";

  s.scrollbar.name = "scrollbar";
  s.scrollbar.normal.fill = Vec4(0.0f, 0.0f, 0.0f, 0.3f);
  s.scrollbarThumb.name = "scrollbarthumb";
  s.scrollbarThumb.normal.fill = Vec4(0.7f, 0.7f, 0.72f, 0.8f);
  s.scrollbarThumb.hover.fill = Vec4(0.85f, 0.85f, 0.88f, 0.9f);
  s.scrollbarThumb.active.fill = Vec4(1.0f, 1.0f, 1.0f, 0.95f);
  return s;
}

}  // namespace sw

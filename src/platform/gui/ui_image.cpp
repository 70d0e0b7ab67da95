#include "ui_image.h"

#include <algorithm>

namespace sw {

bool UiImage::draw(Gui& gui) {
  if (!texture || texture->width <= 0 || texture->height <= 0) {
    if (placeholder.w > 0) {
      GuiStyle fill;
      fill.name = "image placeholder";
      fill.normal.fill = placeholder;
      gui.label(rect, {}, &fill);
    }
    return false;
  }
  Rect r = rect;
  if (preserveAspect) {
    const float k = std::min(rect.w / float(texture->width), rect.h / float(texture->height));
    r.w = float(texture->width) * k;
    r.h = float(texture->height) * k;
    r.x += (rect.w - r.w) * 0.5f;
    r.y += (rect.h - r.h) * 0.5f;
  }
  gui.drawTexture(r, texture);
  return false;
}

}  // namespace sw

/*
 * Draws the texture, fitted or stretched, or a flat placeholder while there is no texture of
 * positive size.
 */
#include "ui_image.h"

#include <algorithm>

namespace sw {

bool UiImage::draw(Gui& gui) {
  if (!texture || texture->width <= 0 || texture->height <= 0) {
    if (placeholder.w > 0) {
      if (fill_.name.empty()) fill_.name = "image placeholder";
      fill_.normal.fill = placeholder;
      gui.label(rect, {}, &fill_);
    }
    return false;
  }
  Rect r = rect;
  if (preserveAspect) {
    // The smaller ratio fits both sides: a 200x100 texture in a 100x100 rectangle gets k = 0.5, so
    // 100x50, moved down by 25.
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

#pragma once
// A texture's size as GUI rectangles use it.

#include "platform/core/resources.h"

namespace sw {

// Pixels as floats, 0 x 0 without a texture; the halves drop the fraction, as the integer
// division of the pixel count does.
struct TextureSize {
  float w = 0, h = 0;
  float halfW = 0, halfH = 0;
};

inline TextureSize sizeOf(const TexturePtr& t) {
  if (!t) return {};
  return {float(t->width), float(t->height), float(t->width / 2), float(t->height / 2)};
}

}  // namespace sw

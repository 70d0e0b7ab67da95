#pragma once
// What a GUI drawing pass leaves for the renderer: textured, coloured quads in screen pixels
// (origin top-left, y down), each with the clip rectangle in force when it was drawn.

#include <vector>

#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace sw {

struct DrawCommand {
  Rect rect;             // screen pixels, top-left origin
  Vec2 uv0{0.0f, 0.0f};  // texture coordinates of the rect's top-left corner
  Vec2 uv1{1.0f, 1.0f};  // and of its bottom-right corner
  Vec4 color{1.0f};      // multiplies the texture (or is the fill without one)
  const Texture* texture = nullptr;
  Rect clip;  // screen pixels; nothing outside it is drawn
};

struct DrawList {
  std::vector<DrawCommand> commands;  // in drawing order, later on top
  void clear() { commands.clear(); }
};

}  // namespace sw

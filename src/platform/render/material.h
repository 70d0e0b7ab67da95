#pragma once
// How a mesh is painted: colour, texture, tiling, transparency, lighting and culling.

#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace sw {

struct Material {
  Vec4 color{1.0f};          // multiplies the texture; alpha matters when transparent
  TexturePtr texture;        // null: the colour alone
  Vec2 tiling{1.0f, 1.0f};   // texture repeats across the mesh (grass stripes, nets)
  Vec2 offset{0.0f, 0.0f};   // added to the tiled texture coordinates
  bool transparent = false;  // blended, drawn after the opaque meshes, back to front
  bool unlit = false;        // colour as given, no light or shade (popups, boards, sky props)
  bool doubleSided = false;  // both faces drawn (nets, flat props seen from behind)
  float alphaCutoff = 0.0f;  // fragments with alpha below it are dropped (net holes)

  bool operator==(const Material&) const = default;
};

}  // namespace sw

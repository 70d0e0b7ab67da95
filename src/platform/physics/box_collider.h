#pragma once
// A box, `size` wide along the object's own axes, centred at `center` in the object's frame.

#include "collider.h"

namespace sw {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  // A unit box around the object's origin unless told otherwise.
  explicit BoxCollider(Vec3 size = Vec3(1.0f), Vec3 center = Vec3(0.0f))
      : size(size), center(center) {}

  // Full extents along x, y and z, before the object's scale.
  Vec3 size;
  // Offset of the box centre in the object's frame, before scale.
  Vec3 center;

  Kind kind() const override { return Kind::Box; }
};

}  // namespace sw

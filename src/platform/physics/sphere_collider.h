#pragma once
// A sphere centred at `center` in the object's frame. The ball's collider.

#include "collider.h"

namespace sw {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
 public:
  // Radius 0.5 around the object's origin unless told otherwise.
  explicit SphereCollider(float radius = 0.5f, Vec3 center = Vec3(0.0f))
      : radius(radius), center(center) {}

  // Before scale; a non-uniform scale uses its largest axis.
  float radius;
  // Offset of the centre in the object's frame, before scale.
  Vec3 center;

  Kind kind() const override { return Kind::Sphere; }
};

}  // namespace sw

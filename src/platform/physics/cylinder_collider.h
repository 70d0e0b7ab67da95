#pragma once
// A cylinder along one of the object's axes: goal posts and the crossbar.

#include "collider.h"

namespace sw {

class CylinderCollider : public ComponentOf<CylinderCollider, Collider> {
 public:
  // Radius 0.5 and height 2 along y unless told otherwise.
  explicit CylinderCollider(float radius = 0.5f, float height = 2.0f, int direction = 1,
                            Vec3 center = Vec3(0.0f))
      : radius(radius), height(height), direction(direction), center(center) {}

  // Before scale; a non-uniform scale uses the larger of the two cross axes.
  float radius;
  // End to end, before scale.
  float height;
  // Axis the cylinder runs along: 0 x, 1 y, 2 z.
  int direction;
  // Offset of the centre in the object's frame, before scale.
  Vec3 center;

  Kind kind() const override { return Kind::Cylinder; }
};

}  // namespace sw

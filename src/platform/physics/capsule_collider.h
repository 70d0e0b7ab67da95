#pragma once
// A capsule: a cylinder with half-sphere ends, along one of the object's axes.

#include "collider.h"

namespace sw {

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
 public:
  // Radius 0.5 and total height 2 along y unless told otherwise.
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1,
                           Vec3 center = Vec3(0.0f))
      : radius(radius), height(height), direction(direction), center(center) {}

  // Before scale; a non-uniform scale uses the larger of the two cross axes.
  float radius;
  // End to end, both caps included (never less than two radii), before scale.
  float height;
  // Axis the capsule runs along: 0 x, 1 y, 2 z.
  int direction;
  // Offset of the centre in the object's frame, before scale.
  Vec3 center;

  Kind kind() const override { return Kind::Capsule; }
};

}  // namespace sw

#pragma once
// The nearest thing a ray met.

#include "platform/core/math.h"

namespace sw {

class SceneObject;
class Collider;

// One ray-cast result, in world units.
struct RaycastHit {
  // The object carrying the collider that was hit.
  SceneObject* object = nullptr;
  // That collider.
  Collider* collider = nullptr;
  // Where the ray met the surface.
  Vec3 point{0.0f};
  // Surface normal there, unit length.
  Vec3 normal{0.0f, 1.0f, 0.0f};
  // From the ray's origin to `point`.
  float distance = 0.0f;
};

}  // namespace sw

#pragma once
// Surface settings of a collider.

namespace sw {

// How a collider bounces and grips. Touching pairs combine them: bounciness takes the larger
// of the two (so a bouncy ball still bounces off dead ground), friction the average.
struct PhysicsMaterial {
  // Restitution, 0 (no bounce) to 1 (keeps all its speed).
  float bounciness = 0.0f;
  // Coulomb friction coefficient.
  float friction = 0.5f;

  bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace sw

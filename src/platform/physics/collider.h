#pragma once
// Base of the collider components. A collider on an object with a RigidBody is part of that
// body; on any other object it is static and follows the object when code moves it.
// Shape sizes, the object's scale, `isTrigger` and `layer` are read when the object enters the
// physics world (scene load, clone, activation); after changing them on a live object call
// rebuild(). Several colliders on one body make one compound shape, which Bullet's continuous
// collision does not sweep: give fast bodies a single collider.

#include "physics_material.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

class btCollisionObject;

namespace sw {

class PhysicsWorld;
class RigidBody;

// Layer of objects that ray casts skip (markers, decorations over the pitch).
inline constexpr int kIgnoreRaycastLayer = 2;

// The settings every collider has, copied whole to a clone.
struct ColliderSettings {
  // Detects bodies passing through it (trigger steps) and does not push them.
  bool isTrigger = false;
  // Bounciness and friction; change them at run time through the setters below.
  PhysicsMaterial material;
  // Ray casts skip colliders on kIgnoreRaycastLayer.
  int layer = 0;

  bool operator==(const ColliderSettings&) const = default;
};

class Collider : public Component, public ColliderSettings {
 public:
  // Which concrete collider this is.
  enum class Kind { Box, Sphere, Capsule, Cylinder, Mesh };

  Collider() = default;
  // A copy is not in any world yet.
  Collider(const Collider& o) : Component(o), ColliderSettings(o) {}

  // Sets the bounciness, at once for the live body or static collider too.
  void setBounciness(float bounciness);
  // Sets the friction, at once for the live body or static collider too.
  void setFriction(float friction);
  // Re-reads shape, trigger flag and layer after they changed on a live object.
  void rebuild();

  virtual Kind kind() const = 0;
  // The body this collider belongs to, or null when it is static.
  RigidBody* attachedRigidBody() const;
  // True while the collider is in the physics world (built, active, not destroyed).
  bool inWorld() const { return part_ != nullptr; }

 protected:
  void attached() override;
  void detached() override;
  void activeChanged(bool active) override;
  void poseSet() override;

 private:
  friend class PhysicsWorld;
  void applyMaterial();
  PhysicsWorld* world_ = nullptr;
  btCollisionObject* part_ = nullptr;
};

}  // namespace sw

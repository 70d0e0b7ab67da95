#pragma once
// A simulated body. Its shape is made of the colliders on the same object (none: it falls
// and touches nothing). Settings are plain fields, re-read at every fixed step.

#include "platform/core/component.h"
#include "platform/core/math.h"

class btRigidBody;

namespace sw {

class PhysicsWorld;

// A body's settings, copied whole to a clone.
struct RigidBodySettings {
  // Kilograms; must be above 0.
  float mass = 1.0f;
  // Per second: each fixed step keeps (1 - linearDrag * 0.02) of the velocity.
  float linearDrag = 0.0f;
  // Per second: each fixed step keeps (1 - angularDrag * 0.02) of the spin.
  float angularDrag = 0.05f;
  // World gravity (0, -9.81, 0) acts on the body.
  bool useGravity = true;
  // Physics never turns the body (spin and torques are dropped).
  bool freezeRotation = false;
  // Moved only by code (its object's pose); pushes dynamic bodies, is never pushed.
  // Changing it on a live body rebuilds the body at the next step.
  bool isKinematic = false;
  // Swept collision each step, so a fast body cannot pass through thin bodies or triggers.
  bool continuousCollision = true;

  bool operator==(const RigidBodySettings&) const = default;
};

class RigidBody : public ComponentOf<RigidBody>, public RigidBodySettings {
 public:
  RigidBody() = default;
  // Copies settings and motion, not pending forces; the copy is in no world yet.
  RigidBody(const RigidBody& o);

  // World velocity, metres per second.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  // World angular velocity, radians per second.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  // Plain force mode: acts for exactly the next fixed step of 0.02 s (change of velocity
  // force * 0.02 / mass); forces added before one step add up. Kinematic bodies and bodies
  // out of the world (inactive, templates) ignore it.
  void addForce(Vec3 worldForce);
  // Sum of the forces waiting for the next step.
  Vec3 pendingForce() const { return force_; }
  // True while the body is simulated (built, active, not destroyed).
  bool inWorld() const { return body_ != nullptr; }

 protected:
  void attached() override;
  void detached() override;
  void activeChanged(bool active) override;
  void poseSet() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  btRigidBody* body_ = nullptr;
  // Motion kept while the body is out of the world, applied when it enters.
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  Vec3 force_{0.0f};
};

}  // namespace sw

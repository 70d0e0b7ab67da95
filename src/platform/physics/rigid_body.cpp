/*
 * Reads and writes motion through the Bullet body while there is one, and through stored fields
 * otherwise, so the same calls work in and out of the simulation. The component callbacks ask the
 * physics world to build, remove or move the object; the body pointer is never assigned here.
 */
#include "rigid_body.h"

#include "bullet_convert.h"
#include "physics_world.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace sw {

// Reads the source through its getters, so a copy of a simulated body starts with its current
// motion, not the last stored one.
RigidBody::RigidBody(const RigidBody& o)
    : ComponentOf<RigidBody>(o),
      RigidBodySettings(o),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

Vec3 RigidBody::velocity() const {
  return body_ ? toSw(body_->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(Vec3 v) {
  velocity_ = v;
  if (body_ && !isKinematic) body_->setLinearVelocity(toBt(v));
}

Vec3 RigidBody::angularVelocity() const {
  return body_ ? toSw(body_->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
  // Zeroed before it is stored, so the field cannot bring a spin back later.
  if (freezeRotation) w = Vec3(0.0f);
  angularVelocity_ = w;
  if (body_ && !isKinematic) body_->setAngularVelocity(toBt(w));
}

void RigidBody::addForce(Vec3 worldForce) {
  // A body out of the world (inactive object, template) must not leap when it comes back.
  if (isKinematic || !world_ || !object().isLive() || !object().activeInHierarchy()) return;
  force_ += worldForce;
}

void RigidBody::attached() {
  world_ = runtime().findModule<PhysicsWorld>();
  if (world_) world_->requestBuild(object());
}

void RigidBody::detached() {
  if (world_) world_->remove(object());
}

void RigidBody::activeChanged(bool active) {
  if (!world_) return;
  if (active)
    world_->requestBuild(object());
  else
    world_->remove(object());
}

void RigidBody::poseSet() {
  if (world_) world_->moved(object());
}

}  // namespace sw

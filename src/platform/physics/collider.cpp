/*
 * Forwards a collider's changes to the physics world. Material changes name this one collider,
 * while builds, removals and moves name its whole object, so sibling colliders are covered by the
 * same request. The world is looked up on attachment; until then, or if none exists, the setters
 * only store their values.
 */
#include "collider.h"

#include "physics_world.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "rigid_body.h"

namespace sw {

void Collider::setBounciness(float bounciness) {
  material.bounciness = bounciness;
  applyMaterial();
}

void Collider::setFriction(float friction) {
  material.friction = friction;
  applyMaterial();
}

void Collider::applyMaterial() {
  if (world_) world_->materialChanged(*this);
}

void Collider::rebuild() {
  if (world_) world_->requestBuild(object());
}

RigidBody* Collider::attachedRigidBody() const {
  return object().get<RigidBody>();
}

void Collider::attached() {
  world_ = runtime().findModule<PhysicsWorld>();
  if (world_) world_->requestBuild(object());
}

void Collider::detached() {
  if (world_) world_->remove(object());
}

void Collider::activeChanged(bool active) {
  if (!world_) return;
  if (active)
    world_->requestBuild(object());
  else
    world_->remove(object());
}

// Only static colliders report the move.
void Collider::poseSet() {
  // A body's own component moves it; its colliders need not do it again.
  if (world_ && !attachedRigidBody()) world_->moved(object());
}

}  // namespace sw

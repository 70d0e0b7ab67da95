#pragma once
// What the physics world keeps for one scene object: its Bullet objects and shapes
// (internal to the physics module).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace sw {

class Collider;
class RigidBody;
class SceneObject;
struct PhysicsEntry;

// The user pointer of every Bullet collision object we add.
struct PhysicsPart {
  PhysicsEntry* entry = nullptr;
  // The collider whose settings the part carries (the first one for a compound body).
  Collider* collider = nullptr;
  bool trigger = false;
  // The object's rigid body, not one of its static colliders.
  bool isBody = false;
  // Bullet's own object for this part.
  btCollisionObject* object = nullptr;
};

inline PhysicsPart* partOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsPart*>(o->getUserPointer()) : nullptr;
}

// Collision groups: triggers meet only moving bodies; static colliders only dynamic ones.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

// The body settings last given to Bullet, to notice changes of the component's fields.
struct AppliedBodySettings {
  float mass = 0, linearDrag = -1, angularDrag = -1;
  bool useGravity = false, freezeRotation = false, continuousCollision = false;
  bool valid = false;
};

struct PhysicsEntry {
  SceneObject* object = nullptr;
  std::uint64_t id = 0;
  // Waiting to be built at the next step or query.
  bool pending = true;

  RigidBody* body = nullptr;
  bool kinematic = false;
  std::unique_ptr<btMotionState> motion;
  std::unique_ptr<btRigidBody> rigid;
  btCollisionShape* bodyShape = nullptr;
  AppliedBodySettings applied;

  // Static colliders: one Bullet object each, placed at the object's pose times its offset.
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<btTransform> staticOffsets;

  std::vector<PhysicsPart> parts;  // reserved before use: Bullet keeps pointers into it
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btTriangleMesh>> meshes;

  // Swept test of continuous bodies: a sphere of this radius at this offset from the body.
  float sweepRadius = 0;
  btVector3 sweepOffset{0, 0, 0};
  btVector3 stepStart{0, 0, 0};
};

}  // namespace sw

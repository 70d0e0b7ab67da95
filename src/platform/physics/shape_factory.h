#pragma once
// Turns collider components into Bullet shapes (internal to the physics module).

#include <btBulletDynamicsCommon.h>

#include "physics_entry.h"
#include "platform/core/math.h"

namespace sw {

class Collider;
class Log;

class ShapeFactory {
 public:
  // The shape of `collider` at the object's world `scale`, owned by `entry`, and its offset
  // from the object's origin. Null (after a warning) when the collider's content is unusable.
  static btCollisionShape* build(const Collider& collider, Vec3 scale, PhysicsEntry& entry,
                                 Log& log, btTransform& offset);
  // Radius of the largest sphere the shape surely contains around its centre.
  static float innerRadius(const btCollisionShape& shape);
  // Scale of an object in the world (lengths of its matrix axes).
  static Vec3 worldScale(const SceneObject& object);
};

}  // namespace sw

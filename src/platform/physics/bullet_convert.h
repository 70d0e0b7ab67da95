#pragma once
// Conversions between our math types and Bullet's (internal to the physics module).

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace sw {

inline btVector3 toBt(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(Quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 toSw(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline Quat toSw(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace sw

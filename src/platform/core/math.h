#pragma once
// Vector types and the world's angle conventions, shared by every module.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // unit quaternion; components x, y, z, w
using Mat4 = glm::mat4;

// GUI rectangle: reference pixels, origin top-left, y down.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool operator==(const Rect&) const = default;
};

// Three angles in degrees, applied z first, then x, then y (the editor's order).
Quat eulerDegrees(Vec3 degrees);
inline Quat eulerDegrees(float x, float y, float z) {
  return eulerDegrees(Vec3(x, y, z));
}
// Inverse of eulerDegrees; each angle in [0, 360).
Vec3 toEulerDegrees(Quat q);

inline Quat identityRotation() {
  return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// World axes: y up, +z towards the goal, +x to the right seen from behind the ball.
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

}  // namespace sw

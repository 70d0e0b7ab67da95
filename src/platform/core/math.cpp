#include "math.h"

#include <cmath>

namespace sw {

Quat eulerDegrees(Vec3 d) {
  const Vec3 r = glm::radians(d);
  // A turn about y alone (the most common, and a flag's strips ask for it every frame): the
  // other two factors are exact identities, so the product is the y turn with its x and z
  // as +0, bit for bit.
  if (d.x == 0 && d.z == 0) {
    const Quat qy = glm::angleAxis(r.y, kUp);
    return glm::normalize(Quat(qy.w, 0.0f, qy.y, 0.0f));
  }
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return glm::normalize(qy * qx * qz);
}

static float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // fmod can leave 360 after the addition for tiny negative inputs
  return a >= 360.0f ? 0.0f : a;
}

Vec3 toEulerDegrees(Quat q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[c][r]. The matrix is Ry * Rx * Rz.
  const float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2];
  const float m10 = m[0][1], m11 = m[1][1], m20 = m[0][2], m00 = m[0][0];
  const float sx = glm::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: y and z turn about the same axis; put it all in y.
    y = std::atan2(-m20, m00);
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

}  // namespace sw

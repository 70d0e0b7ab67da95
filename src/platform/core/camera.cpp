/*
 * Turns the camera object's pose and the lens settings into view and projection matrices, and uses
 * both to map between screen pixels and the world. The matrices are rebuilt on each call, so
 * changed settings take effect at once. The last part picks the main camera.
 */
#include "camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "scene.h"
#include "scene_object.h"

namespace sw {

Mat4 Camera::viewMatrix() const {
  const SceneObject& o = object();
  const Vec3 eye = o.position();
  const Quat r = o.rotation();
  return glm::lookAtLH(eye, eye + r * kForward, r * kUp);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  Mat4 p = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
  // Clip w is the view depth, so these terms slide the picture by whole half-extents.
  p[2][0] = -lensShift.x;
  // With lensShift.y = -0.5, a point straight ahead gets clip y = 0.5 * w and lands three quarters
  // of the way up the picture.
  p[2][1] = -lensShift.y;
  return p;
}

Ray Camera::screenPointToRay(Vec2 p, Vec2 size) const {
  const float aspect = size.y > 0 ? size.x / size.y : 1.0f;
  const Mat4 inv = glm::inverse(projectionMatrix(aspect) * viewMatrix());
  const Vec2 ndc{2.0f * p.x / size.x - 1.0f, 2.0f * p.y / size.y - 1.0f};
  Vec4 nearPoint = inv * Vec4(ndc, -1.0f, 1.0f);
  Vec4 farPoint = inv * Vec4(ndc, 1.0f, 1.0f);
  // Unprojected points are homogeneous and need the division by w. The ray therefore starts on the
  // near plane, not at the eye.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  Ray ray;
  ray.origin = Vec3(nearPoint);
  ray.direction = glm::normalize(Vec3(farPoint) - Vec3(nearPoint));
  return ray;
}

Vec3 Camera::worldToScreenPoint(Vec3 world, Vec2 size) const {
  const float aspect = size.y > 0 ? size.x / size.y : 1.0f;
  const Vec4 clip = projectionMatrix(aspect) * viewMatrix() * Vec4(world, 1.0f);
  const Vec3 viewPos = Vec3(viewMatrix() * Vec4(world, 1.0f));
  // A point in the camera's own plane has no projection, so its pixel is given as 0, 0.
  if (clip.w == 0) return {0, 0, viewPos.z};
  const Vec3 ndc = Vec3(clip) / clip.w;
  return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, viewPos.z};
}

void MainCameraPick::offer(const SceneObject& object, Camera& camera) {
  if (!object.isLive() || !object.activeInHierarchy()) return;
  if (!best_ || camera.depth > best_->depth) best_ = &camera;
}

Camera* findMainCamera(const Scene& scene) {
  MainCameraPick pick;
  for (const auto& o : scene.objects())
    for (const auto& c : o->components())
      if (auto* camera = dynamic_cast<Camera*>(c.get())) pick.offer(*o, *camera);
  return pick.camera();
}

}  // namespace sw

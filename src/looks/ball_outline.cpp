#include "looks/ball_outline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/main_camera_ref.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"

void BallOutline::start() {
  for (sw::SceneObject* child : object().children())
    if (child->name() == haloName) halo_ = child;
}

void BallOutline::update() {
  sw::SceneObject* h = halo_.get();
  const sw::Camera* cam = camera_.get(scene());
  if (!h || !cam) return;
  const auto* body = object().get<sw::RigidBody>();
  const bool flying = body && glm::length(body->velocity()) >= minSpeed;
  if (h->activeSelf() != flying) h->setActive(flying);
  if (!flying) return;
  const sw::Vec3 eye = cam->object().position();
  const sw::Vec3 ball = object().position();
  const sw::Vec3 toBall = ball - eye;
  const float distance = glm::length(toBall);
  if (distance < 1e-3f) return;
  const sw::Vec3 forward = toBall / distance;
  // The view's height at that distance, so far away the halo keeps its share of the screen.
  const float viewHeight = 2.0f * distance * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
  const float d = std::max(nearDiameter, viewHeight * leastViewShare);
  // Just behind the ball as the camera sees it, facing the camera.
  h->setPosition(ball + forward * (0.5f * nearDiameter));
  h->setRotation(glm::quatLookAtLH(forward, sw::Vec3(0.0f, 1.0f, 0.0f)));
  h->setLocalScale({d, d, 1.0f});
}

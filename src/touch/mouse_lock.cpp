/*
 * Turns an object by adding pointer movement to two accumulated angles and rebuilding its rotation
 * from the one captured in start. Each update refreshes the screen rectangle first, then lets a
 * moving first touch, and separately the editor's pointer, call turn. start has to run before the
 * first turn, because it captures that base rotation.
 */
#include "touch/mouse_lock.h"

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"

namespace {

sw::Quat degreesAbout(float degrees, sw::Vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

}  // namespace

void MouseLock::start() {
  if (auto* body = object().get<sw::RigidBody>()) body->freezeRotation = true;
  originalRotation = object().localRotation();
  native_width = 1280.0f;
  native_height = 800.0f;
  const sw::Vec2 screen = runtime().screenSize();
  rectRotate = {0.0f, 0.0f, screen.x, screen.y};
}

void MouseLock::update() {
  const sw::Input* input = runtime().findModule<sw::Input>();
  if (!input) return;
  followScreenSize();
  const sw::Vec2 pointer(input->mousePosition());
  const bool inRect = rectRotate.contains(pointer);
  if (input->touchCount() > 0 && input->touch(0).phase == sw::TouchPhase::Moved && inRect)
    turn(input->axis("Mouse X"), input->axis("Mouse Y"));
  if (runtime().platform().editor && inRect) turn(input->axis("Mouse X"), input->axis("Mouse Y"));
}

void MouseLock::followScreenSize() {
  const sw::Vec2 screen = runtime().screenSize();
  rectRotate = {0.0f, 0.0f, screen.x, screen.y};
}

void MouseLock::turn(float mouseX, float mouseY) {
  switch (axes) {
    case RotationAxes::MouseXAndY: {
      rotationX += mouseX * sensitivityX;
      rotationY += mouseY * sensitivityY;
      rotationX = ClampAngle(rotationX, minimumX, maximumX);
      rotationY = ClampAngle(rotationY, minimumY, maximumY);
      const sw::Quat yaw = degreesAbout(rotationX, sw::kUp);
      // A turn about the negated right axis equals the negated angle about the right axis, so this
      // tilts the same way as the MouseY case.
      const sw::Quat pitch = degreesAbout(rotationY, -sw::kRight);
      // Composed onto the stored base, not the current rotation, so rounding does not build up
      // from turn to turn.
      object().setLocalRotation(originalRotation * yaw * pitch);
      break;
    }
    case RotationAxes::MouseX:
      rotationX += mouseX * sensitivityX;
      rotationX = ClampAngle(rotationX, minimumX, maximumX);
      object().setLocalRotation(originalRotation * degreesAbout(rotationX, sw::kUp));
      break;
    case RotationAxes::MouseY:
    default:
      rotationY += mouseY * sensitivityY;
      rotationY = ClampAngle(rotationY, minimumY, maximumY);
      object().setLocalRotation(originalRotation * degreesAbout(-rotationY, sw::kRight));
      break;
  }
}

float MouseLock::ClampAngle(float angle, float min, float max) {
  // With limits of -360 and 360, 370 wraps to 10, while 800 wraps once to 440 and is then cut to
  // 360.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  if (angle < min) return min;
  if (angle > max) return max;
  return angle;
}

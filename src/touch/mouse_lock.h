#pragma once
// Turns its object as the pointer is dragged: a finger moved across the screen on a device,
// or the mouse moved over the view inside the editor (no button needed there). Horizontal
// movement turns about the up axis (yaw), vertical movement tilts about the right axis
// (pitch), both axes those of the object's rotation at creation. The angles accumulate for
// the behaviour's lifetime; yaw wraps and pitch is clamped to the limits below.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

// Which angles the pointer drives.
enum class RotationAxes : int { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class MouseLock : public sw::BehaviourOf<MouseLock> {
 public:
  RotationAxes axes = RotationAxes::MouseXAndY;
  // Degrees per unit of the "Mouse X" / "Mouse Y" axes.
  float sensitivityX = 0.2f;
  float sensitivityY = 0.2f;
  // Limits of the accumulated yaw (rotationX) and pitch (rotationY), degrees.
  float minimumX = -360.0f;
  float maximumX = 360.0f;
  float minimumY = -20.0f;
  float maximumY = 20.0f;
  // Accumulated yaw and pitch, degrees.
  float rotationX = 0.0f;
  float rotationY = 0.0f;
  // The object's local rotation at creation; every turn is composed onto it.
  sw::Quat originalRotation = sw::identityRotation();

  // The turning step: the touch part, then (inside the editor) the pointer part.
  void update() override;
  // Freezes a rigid body's rotation, keeps the rotation and the screen area to turn in.
  void start() override;
  // Draws nothing.
  void onGui() override {}
  // Wraps an angle once by 360 (below -360 or above 360), then clamps it to [min, max].
  virtual float ClampAngle(float angle, float min, float max);

 private:
  friend class MouseLockProbe;
  // One turn from this frame's "Mouse X" / "Mouse Y" movement.
  void turn(float mouseX, float mouseY);
  // rectRotate covers the whole screen, also after the window was resized.
  void followScreenSize();

  // Screen pixels (origin bottom-left) in which pointer movement turns the object.
  sw::Rect rectRotate;
  // Reference resolution; nothing reads them.
  float native_width = 0.0f;
  float native_height = 0.0f;
};

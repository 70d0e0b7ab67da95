/*
 * Lifting the finger after at least two points starts the run and schedules Land, which returns
 * the body to physics when the run ends.
 */
#include "touch/run_path_on_lift.h"

#include "platform/physics/rigid_body.h"

std::span<const sw::Method> RunPathOnLift::methods() const {
  static const sw::Method table[] = {SW_METHOD(PathMaker, RemoveTrail),
                                     SW_METHOD(RunPathOnLift, Land)};
  return table;
}

void RunPathOnLift::OnTouchEnd(sw::Vec3 pointCurrent) {
  if (PointsList.size() >= 2) {
    if (auto* body = object().get<sw::RigidBody>()) body->isKinematic = true;
    doMovement(1.0f);
    // A second lift within the second replaces the pending Land, which would otherwise end the new
    // run's kinematic state early.
    cancelInvoke("Land");
    invoke("Land", kRunSeconds);
  }
  PathMaker::OnTouchEnd(pointCurrent);
}

void RunPathOnLift::Land() {
  if (auto* body = object().get<sw::RigidBody>()) {
    body->isKinematic = false;
    body->setVelocity(sw::Vec3(0.0f));
    body->setAngularVelocity(sw::Vec3(0.0f));
  }
}

#pragma once
// A PathMaker that sends its object along the drawn path when the finger lifts: the lift
// calls doMovement while the drag's points still exist, then ends the drag as PathMaker
// does. A tap (one point) is not a path and moves nothing. While it runs along the path a
// rigid body is kinematic, so gravity does not fight the motion; at the end it falls again.

#include "touch/path_maker.h"

class RunPathOnLift : public sw::ComponentOf<RunPathOnLift, PathMaker> {
 public:
  // Seconds the motion along the path takes (doMovement's tween).
  static constexpr float kRunSeconds = 1.0f;

  void OnTouchEnd(sw::Vec3 pointCurrent) override;
  // The run is over: a rigid body is simulated again, from rest.
  void Land();

  std::span<const sw::Method> methods() const override;
};

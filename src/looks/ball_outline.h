#pragma once
// A dark halo behind the ball in flight, turned to the camera every frame, so the white ball
// keeps an outline against the bright crowd and the sky. Far away it stays a few pixels wide.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/main_camera_ref.h"
#include "platform/core/scene_object.h"

class BallOutline : public sw::BehaviourOf<BallOutline> {
 public:
  // Name of the halo: a child carrying only a disc mesh of diameter 1. Found by name at
  // creation, since a clone's fields still point at its template's children.
  std::string haloName = "outline";
  // Its diameter over the ball's near the camera, and the least share of the view's height
  // it takes far away.
  float nearDiameter = 0.36f;
  float leastViewShare = 0.012f;
  // Below this speed, in metres per second, the ball is not flying and has no halo.
  float minSpeed = 6.0f;

  void start() override;
  void update() override;
  bool isLook() const override { return true; }

 private:
  sw::ObjectRef halo_;
  sw::MainCameraRef camera_;
};

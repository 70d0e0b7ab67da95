#pragma once
// A short fading streak behind the ball while it flies, so a ball far down the pitch still
// reads against the crowd. Drawn through the LineRenderer on the same object.

#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class BallTrail : public sw::BehaviourOf<BallTrail> {
 public:
  // Below this speed, in metres per second, the streak fades out: the ball has stopped flying.
  float minSpeed = 6.0f;

  void start() override;
  void update() override;
  bool isLook() const override { return true; }

 private:
  static constexpr int kPoints = 10;
  // The latest positions, newest last.
  std::array<sw::Vec3, kPoints> trail_{};
  int count_ = 0;
};

/*
 * Keeps the ball's latest positions, one a frame, and hands them to the LineRenderer. Flight adds
 * points up to kPoints; below minSpeed each frame removes one until none is left.
 */
#include "looks/ball_trail.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"

void BallTrail::start() {
  if (auto* line = object().get<sw::LineRenderer>()) line->setPositionCount(0);
}

void BallTrail::update() {
  auto* line = object().get<sw::LineRenderer>();
  const auto* body = object().get<sw::RigidBody>();
  if (!line || !body) return;
  const bool flying = glm::length(body->velocity()) >= minSpeed;
  if (flying) {
    // When full, the rotation brings the oldest point to the end, where the new position
    // overwrites it.
    if (count_ == kPoints)
      std::rotate(trail_.begin(), trail_.begin() + 1, trail_.end());
    else
      ++count_;
    trail_[size_t(count_ - 1)] = object().position();
  } else if (count_ > 0) {
    // Drop the oldest point each frame: the streak shrinks into the ball.
    std::rotate(trail_.begin(), trail_.begin() + 1, trail_.begin() + count_);
    // The dropped point now sits just past the count, so it is no longer drawn.
    --count_;
  }
  line->setPositionCount(count_);
  for (int i = 0; i < count_; ++i) line->setPosition(i, trail_[size_t(i)]);
}

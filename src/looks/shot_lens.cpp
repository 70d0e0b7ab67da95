#include "looks/shot_lens.h"

#include <algorithm>
#include <cmath>

#include "match/game_controller.h"
#include "match/shared_state.h"
#include "platform/core/camera.h"
#include "platform/core/runtime.h"
#include "platform/tween/path_follower.h"

void ShotLens::start() {
  camera_ = object().get<sw::Camera>();
  intro_ = object().get<sw::PathFollower>();
  match_ = object().get<GameController>();
  if (!camera_) return;
  wideFieldOfView_ = camera_->fieldOfView;
  wideHalfHeight_ = std::tan(glm::radians(wideFieldOfView_) * 0.5f);
  lens_ = wideLens();
}

bool ShotLens::aiming() const {
  if (intro_ && intro_->enabled() && !intro_->finished()) return false;
  return match_ && !match_->ballKicked() && !GameControllerShared::isreplay;
}

ShotLens::Lens ShotLens::aimLens(float aspect) const {
  const Lens wide = wideLens();
  const sw::Mat4 view = camera_->viewMatrix();
  const sw::Vec3 l = sw::Vec3(view * sw::Vec4(-goalHalfWidth, 0.0f, goalLineZ, 1.0f));
  const sw::Vec3 r = sw::Vec3(view * sw::Vec4(goalHalfWidth, 0.0f, goalLineZ, 1.0f));
  if (l.z <= 0.0f || r.z <= 0.0f) return wide;
  // As tangents of the view: the goal's middle and half its width.
  const float middle = (l.x / l.z + r.x / r.z) * 0.5f;
  const float half = (r.x / r.z - l.x / l.z) * 0.5f;
  // Half the picture's width: the goal at its share, but wide enough that the ball (straight
  // ahead) stays well inside the picture once the goal is brought to the middle, and never
  // wider than the wide lens.
  const float halfWidth =
      std::min(aspect * wideHalfHeight_, std::max(half / goalShare, std::abs(middle) / kBallReach));
  const float halfHeight = halfWidth / aspect;
  // The goal in the middle; the lowest row where the wide lens has it, so the ball stays whole.
  return {halfHeight, std::clamp(middle / halfWidth, -kBallReach, kBallReach),
          1.0f - wideHalfHeight_ / halfHeight};
}

void ShotLens::update() {
  if (!camera_) return;
  const sw::Vec2 screen = runtime().screenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  const Lens target = aiming() ? aimLens(screen.x / screen.y) : wideLens();
  const float k = 1.0f - std::exp(-time().deltaTime / easeSeconds);
  auto approach = [k](float from, float to) {
    const float next = from + (to - from) * k;
    // Settle exactly, so a still camera gives the same picture frame after frame.
    return std::abs(to - next) < 1e-4f ? to : next;
  };
  lens_ = {approach(lens_.halfHeight, target.halfHeight), approach(lens_.shiftX, target.shiftX),
           approach(lens_.shiftY, target.shiftY)};
  camera_->fieldOfView = lens_.halfHeight == wideHalfHeight_
                             ? wideFieldOfView_
                             : glm::degrees(2.0f * std::atan(lens_.halfHeight));
  camera_->lensShift = {lens_.shiftX, lens_.shiftY};
}

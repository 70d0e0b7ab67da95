#pragma once
// The match camera's lens while the player aims: narrower, shifted sideways to bring the goal
// to the middle and down so the ball stays as low as the wide lens shows it, which makes the
// goal mouth big on wide phone screens.
// On the kick, in a replay and during the intro the lens eases back to the wide one, so the
// flight stays in view. Looks only: the camera's pose is the match's.

#include "platform/core/behaviour.h"

namespace sw {
class Camera;
class PathFollower;
}  // namespace sw
class GameController;

class ShotLens : public sw::BehaviourOf<ShotLens> {
 public:
  // The share of the screen's width the goal mouth takes while aiming (less when the whole
  // goal would not fit, never more than the wide lens gives).
  float goalShare = 0.42f;
  // How quickly the lens follows, in seconds (the time to close two thirds of the way).
  float easeSeconds = 0.15f;
  // The goal frame's outer half-width and the goal line.
  float goalHalfWidth = 0.0f;
  float goalLineZ = 0.0f;

  void start() override;
  void update() override;
  // The lens only changes the picture: nothing in a match casts rays through it.
  bool isLook() const override { return true; }

 private:
  struct Lens {
    float halfHeight;  // tangent of half the vertical field of view
    float shiftX, shiftY;
  };
  // How far off the picture's middle the ball may show, in half-widths.
  static constexpr float kBallReach = 0.7f;
  Lens wideLens() const { return {wideHalfHeight_, 0.0f, 0.0f}; }
  Lens aimLens(float aspect) const;
  bool aiming() const;

  sw::Camera* camera_ = nullptr;
  sw::PathFollower* intro_ = nullptr;
  GameController* match_ = nullptr;
  float wideFieldOfView_ = 0.0f;
  float wideHalfHeight_ = 0.0f;
  Lens lens_{0.0f, 0.0f, 0.0f};
};

#pragma once
// The pitch's numbers that the match code relies on. The scene is built around them
// (scenes/pitch_layout.h reads them from here). Metres; y is up, the goal lies towards +z.

#include "platform/core/math.h"

struct Pitch {
  // Plane of the goal line: the posts, the crossbar and every target placement.
  static constexpr float kGoalLineZ = 54.5f;
  // The range target placements are drawn from, in the goal plane.
  static constexpr float kPlaceMinX = -4.35f, kPlaceMaxX = 5.0f;
  static constexpr float kPlaceMinY = 1.4f, kPlaceMaxY = 2.8f;
  // The large target's sweep turns past |x| = 3.2 (plus one frame's step).
  static constexpr float kSweepHalfWidth = 3.2f;
  // Height of the match camera at every shot.
  static constexpr float kCameraHeight = 2.860605f;
  // The camera stands this far behind a spawned ball.
  static constexpr float kCameraBehindBall = 7.5f;
  // Where an intro skip puts the camera, and how far it looks down, in degrees.
  static constexpr sw::Vec3 kShotCamera{0.0f, 2.86f, 32.0f};
  static constexpr float kShotPitchDegrees = 1.22f;
};

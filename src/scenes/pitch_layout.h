#pragma once
// Where everything of the "Game Play" ground stands, and the ball's tuning. World units are
// metres; y is up and the goal lies towards +z. The goal is larger than a real one (13 m by
// 3.35 m) because the targets hang anywhere in x [-4.35, 5], y [1.4, 2.8] of the goal plane and
// must fit inside the frame whole.

#include <array>

#include "match/pitch.h"
#include "platform/core/math.h"

struct PitchLayout {
  // --- the goal --------------------------------------------------------------------------
  // Plane of the posts, the crossbar and the targets.
  static constexpr float kGoalLineZ = Pitch::kGoalLineZ;
  // Radius of the posts and the crossbar.
  static constexpr float kPostRadius = 0.07f;
  // Inner faces of the posts (the mouth is symmetric about x = 0).
  static constexpr float kMouthHalfWidth = 6.5f;
  // Underside of the crossbar.
  static constexpr float kMouthHeight = 3.35f;
  // Post centres and crossbar centre.
  static constexpr float kPostX = kMouthHalfWidth + kPostRadius;
  static constexpr float kCrossbarY = kMouthHeight + kPostRadius;
  // Outer faces of the frame.
  static constexpr float kFrameOuterX = kPostX + kPostRadius;
  static constexpr float kFrameTopY = kCrossbarY + kPostRadius;
  // The back of the net.
  static constexpr float kNetDepth = 2.0f;
  static constexpr float kNetBackZ = kGoalLineZ + kNetDepth;
  // Net panels are thin solid boxes.
  static constexpr float kNetThickness = 0.04f;
  // The "Goal" volume fills the mouth from just behind the targets' volumes to the back net.
  static constexpr float kGoalVolumeFrontZ = kGoalLineZ + 0.1f;

  // --- targets: round trigger volumes facing the kicker -------------------------------------
  // Radii of the large, medium and small targets, the clock and the bonus object.
  static constexpr float kLargeRadius = 0.75f;
  static constexpr float kMediumRadius = 0.5f;
  static constexpr float kSmallRadius = 0.35f;
  static constexpr float kClockRadius = 0.5f;
  static constexpr float kPlusTenRadius = 0.5f;
  // Depth of a target's volume and how far its centre sits in front of the target's object.
  // Deep enough that a ball is counted on a target two steps before it can reach "Goal".
  static constexpr float kTargetDepth = 0.8f;
  static constexpr float kTargetVolumeOffsetZ = -0.3f;
  // Where the scene puts the targets (the modes move the clock, the small and medium targets
  // and the bonus object within the placement range below).
  static constexpr sw::Vec3 kLargeHome{0.0f, 1.15f, kGoalLineZ};
  static constexpr sw::Vec3 kMediumHome{-3.6f, 2.55f, kGoalLineZ};
  static constexpr sw::Vec3 kSmallHome{3.9f, 2.6f, kGoalLineZ};
  static constexpr sw::Vec3 kClockHome{0.5f, 2.3f, kGoalLineZ};
  static constexpr sw::Vec3 kPlusTenHome{1.5f, 2.2f, kGoalLineZ};
  // The range the match code draws target placements from.
  static constexpr float kPlaceMinX = Pitch::kPlaceMinX, kPlaceMaxX = Pitch::kPlaceMaxX;
  static constexpr float kPlaceMinY = Pitch::kPlaceMinY, kPlaceMaxY = Pitch::kPlaceMaxY;
  // The large target's sweep turns past |x| = 3.2 (plus one frame's step).
  static constexpr float kSweepHalfWidth = Pitch::kSweepHalfWidth;

  // --- the ball ---------------------------------------------------------------------------
  static constexpr float kBallRadius = 0.13f;
  // Chosen with the kick's 400 N (shot::kKickScale) x 0.02 s scale: the forward impulse of 112-124
  // N s gives 20-23 m/s, so shots from 16-22 m reach the line in 0.8-1.2 s, and the full lift of 48
  // N s (8.7 m/s) clears the crossbar only from the nearer spots.
  static constexpr float kBallMass = 5.5f;
  static constexpr float kBallDrag = 0.05f;
  static constexpr float kBallAngularDrag = 0.6f;
  static constexpr float kBallBounciness = 0.55f;
  // The first ball is a clone of the template at its own pose: central, 16 m out.
  static constexpr sw::Vec3 kBallHome{0.0f, kBallRadius, 38.5f};

  // --- spawn points: no rotation, so the camera behind the ball faces the goal -------------
  // Points 0 and 5 get the weaker swing by rule: they are the sharp angles, where a big curve
  // would carry every shot wide.
  static constexpr std::array<sw::Vec3, 7> kSpawnPoints{{
      {-7.0f, kBallRadius, 37.0f},
      {-4.0f, kBallRadius, 34.0f},
      {2.0f, kBallRadius, 36.5f},
      {0.0f, kBallRadius, 34.0f},
      {5.5f, kBallRadius, 35.0f},
      {7.0f, kBallRadius, 38.0f},
      {-2.0f, kBallRadius, 35.5f},
  }};

  // --- the camera -------------------------------------------------------------------------
  // Height of the match camera at every shot.
  static constexpr float kCameraHeight = Pitch::kCameraHeight;
  // Vertical field of view of the match camera, in degrees: the widest goal that still shows
  // the ball whole below it from the first ball's spot (22.8 degrees under the view's centre).
  static constexpr float kFieldOfView = 47.0f;
  // Where an intro skip puts the camera (the match code's tween target).
  static constexpr sw::Vec3 kShotCamera = Pitch::kShotCamera;

  // --- the ground -------------------------------------------------------------------------
  // Pitch size (touchline to touchline, goal line to goal line); the halfway line is at z = 0.
  static constexpr float kPitchHalfWidth = 34.0f;
  static constexpr float kPitchHalfLength = kGoalLineZ;
  // Depths of the penalty area, the goal area and the penalty spot from the goal line; the
  // box is a little short so that the first ball's spot, 16 m out, is a free kick outside it.
  static constexpr float kPenaltyAreaDepth = 15.5f;
  static constexpr float kGoalAreaDepth = 5.5f;
  static constexpr float kPenaltySpotDepth = 10.5f;
  // The ball leaves play for good beyond these.
  // (inside the advertising boards, so no ball can rest against one uncounted).
  static constexpr float kOutOfPlayX = 36.0f;
  static constexpr float kOutOfPlayZ = 5.0f;
};

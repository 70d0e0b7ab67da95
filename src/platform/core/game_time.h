#pragma once
// Game time as behaviours see it. Game time is frame time times the time scale; a frame
// time is clamped so a stall cannot explode the physics.

#include <cstdint>

namespace sw {

struct GameTime {
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  // Game seconds of this frame (the fixed step inside fixed steps).
  float deltaTime = 0;
  // Clamped frame time before the time scale.
  float unscaledDeltaTime = 0;
  // 0 stops waits, invocations, tweens and physics.
  float timeScale = 1;
  // Game seconds since the current scene was loaded.
  double timeSinceLevelLoad = 0;
  // Game seconds since the program started.
  double time = 0;
  // Wall-clock-free run time: frames times frame time, unscaled (scripts and traces use it).
  double runTime = 0;
  std::int64_t frameCount = 0;
};

}  // namespace sw

#pragma once
// The "Game Play" scene: the ground, the goal and its volumes, the targets, the ball and popup
// templates, seven spawn points, the match camera with GameController, its audio source and
// the intro flight, "BgMusic", "ModeController", "GameObjectAds" and the props. The scene is
// checked as it is built: missing content rejects it with an error naming what is missing.

#include <array>

#include "platform/core/math.h"

namespace sw {
class Scene;
}

class GamePlayScene {
 public:
  // Name of the spawn points' objects: "SpawnPoint0" .. "SpawnPoint6".
  static constexpr const char* kSpawnPrefix = "SpawnPoint";
  // Seconds the intro flight lasts (the match code skips it until 15 s).
  static constexpr float kIntroSeconds = 15.0f;

  // Builds every object of the scene into `scene`.
  static void build(sw::Scene& scene);

  // The intro flight's camera points and where the camera looks at each.
  static const std::array<sw::Vec3, 7>& introPoints();
  static const std::array<sw::Vec3, 7>& introLookAt();
  // The points of the path "Swing1" (a flag waved over the stand behind the goal).
  static const std::array<sw::Vec3, 5>& swingPath();
};

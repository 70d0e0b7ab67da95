#pragma once
// "Path Sandbox": the pitch seen from above at an angle, with a ball that follows the path
// the player drags on the grass. While the finger is down, markers rise along the path; when
// it lifts, the path is smoothed, drawn as a yellow-to-red line and the ball runs along it,
// then drops back onto the grass.

namespace sw {
class Scene;
}

class PathSandboxScene {
 public:
  static constexpr const char* kName = "Path Sandbox";
  static constexpr const char* kBallName = "Path Ball";
  static constexpr const char* kMarkerName = "Path Marker";
  static constexpr const char* kLineName = "Path Line";

  // Builds every object of the scene into `scene`.
  static void build(sw::Scene& scene);
};

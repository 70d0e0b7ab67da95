#pragma once
// "Look Sandbox": the stadium seen from the penalty spot; dragging turns the view (yaw all
// the way round, pitch within 20 degrees up or down).

namespace sw {
class Scene;
}

class LookSandboxScene {
 public:
  static constexpr const char* kName = "Look Sandbox";
  // Degrees of turn per unit of the pointer axes: 0.2 degrees per pixel dragged.
  static constexpr float kSensitivity = 2.0f;

  // Builds every object of the scene into `scene`.
  static void build(sw::Scene& scene);
};

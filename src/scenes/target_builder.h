#pragma once
// The five target objects hanging in the goal mouth: the large, medium and small targets, the
// clock and the bonus object. Each is a round trigger volume with the name the hit table
// knows, a painted face and a hit sound; the large one sweeps from side to side.

#include "platform/core/scene_object.h"

namespace sw {
class Scene;
}
class SceneLooks;

// The targets as the match camera's GameController holds them.
struct TargetSet {
  sw::ObjectRef large, medium, small, clock, plusTen;
};

class TargetBuilder {
 public:
  // Adds the five targets, shown as the target mode starts: the three targets active, the
  // clock and the bonus object inactive.
  static TargetSet build(sw::Scene& scene, SceneLooks& looks);

 private:
  static sw::SceneObject& target(sw::Scene& scene, SceneLooks& looks, const char* name,
                                 const char* face, const char* rim, sw::Vec3 at, float radius);
};

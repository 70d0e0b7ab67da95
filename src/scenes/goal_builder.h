#pragma once
// The goal: the white frame ("Cylinder001" posts and crossbar), the net ("velk" panels), the
// "Goal" volume behind the line and the "miss" volumes that catch every ball that does not go
// in, so each shot ends in an outcome.

#include <vector>

#include "platform/core/scene_object.h"

namespace sw {
class Scene;
}
class SceneLooks;

class GoalBuilder {
 public:
  // Adds the frame, the net and the outcome volumes to the scene.
  static void build(sw::Scene& scene, SceneLooks& looks);

 private:
  static void frame(sw::Scene& scene, SceneLooks& looks);
  // The net's panels; returns the parts that show them.
  static std::vector<sw::ObjectRef> net(sw::Scene& scene, SceneLooks& looks);
  static void volumes(sw::Scene& scene);
};

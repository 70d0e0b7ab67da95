#pragma once
// The goal: the white frame ("Cylinder001" posts and crossbar), the net ("velk" panels, shown
// by GoalNet), the "Goal" volume behind the line and the "miss" volumes that catch every ball
// that does not go in, so each shot ends in an outcome.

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
  // The net's solid panels.
  static void net(sw::Scene& scene, SceneLooks& looks);
  static void volumes(sw::Scene& scene);
};

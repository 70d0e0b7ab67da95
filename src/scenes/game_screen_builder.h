#pragma once
// The game screen's content of "Game Play": the "ModeController" object with ModeController
// (its textures, styles, buttons and sounds) and the fixed time label of TimeAttackMode.

namespace sw {
class Scene;
class SceneObject;
}  // namespace sw
class SceneLooks;
struct TargetSet;

class GameScreenBuilder {
 public:
  // Adds both objects; returns the one named "ModeController".
  static sw::SceneObject& build(sw::Scene& scene, SceneLooks& looks, const TargetSet& targets);
};

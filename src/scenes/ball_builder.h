#pragma once
// The ball template every ball is cloned from (tag "Ball", sphere, rigid body, HowBouncy with
// its popups, a disabled RotateAround) and the six popup templates HowBouncy clones.

#include "platform/core/scene_object.h"
#include "scoring/shot_banner.h"

namespace sw {
class Scene;
}
class SceneLooks;

class BallBuilder {
 public:
  // Makes the popup templates, then the ball template that refers to them.
  static sw::SceneObject& build(sw::Scene& scene, SceneLooks& looks);

 private:
  // A popup template: PopupAnim times it, its ShotBanner shows `texture` on the screen.
  static sw::ObjectRef popup(sw::Scene& scene, SceneLooks& looks, const char* name,
                             const char* texture, ShotBanner::Kind kind);
};

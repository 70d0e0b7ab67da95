#pragma once
// The goal's net as the player sees it: one cloth hung from the frame, the back net set back
// behind the line with side nets and a roof, and the light tubes that hold it up. Looks only:
// the "velk" panels' colliders lie where the cloth hangs, so a ball stops on the net it shows.

#include <memory>

#include "platform/render/mesh.h"

namespace sw {
class SceneObject;
}
class SceneLooks;

class GoalNet {
 public:
  // Adds the cloth and its supports to the scene; returns the object that shows the cloth.
  static sw::SceneObject& build(SceneLooks& looks);
  // The cloth in its object's frame: origin on the goal line at the ground, centre of the
  // mouth. Texture coordinates are metres of net, so the cords are the same size everywhere.
  static std::shared_ptr<sw::Mesh> cloth();

 private:
  static void supports(SceneLooks& looks);
};

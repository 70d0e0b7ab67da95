#pragma once
// The check of the "Game Play" content, run as the scene is built: everything the match code
// relies on finding (the camera's GameController and its fields, the ball template, the named
// objects, volumes and solid bodies, the path "Swing1", the loaded art and sounds). Each
// problem rejects the scene with a message naming what is missing and how to fix it.

#include <string>
#include <vector>

namespace sw {
class Scene;
}

class SceneCheck {
 public:
  // Calls scene.fail() once per problem; `missingResources` are the art and sounds that
  // could not be loaded, as "texture 'name'" or "sound 'name'".
  static void run(sw::Scene& scene, const std::vector<std::string>& missingResources);
};

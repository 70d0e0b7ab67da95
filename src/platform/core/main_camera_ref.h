#pragma once
// The main camera as a behaviour keeps it: the scene is walked again only once the camera
// found is gone or inactive, since a walk tests every component of every object.

#include "camera.h"
#include "scene_object.h"

namespace sw {

class MainCameraRef {
 public:
  // Null when the scene has no main camera.
  Camera* get(const Scene& scene);

 private:
  ObjectRef object_;
  Camera* camera_ = nullptr;
};

}  // namespace sw

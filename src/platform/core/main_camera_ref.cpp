/*
 * Returns the kept camera while its object is active; a search that found none is repeated at
 * every call.
 */
#include "main_camera_ref.h"

namespace sw {

Camera* MainCameraRef::get(const Scene& scene) {
  const SceneObject* o = object_.get();
  if (!o || !o->activeInHierarchy()) {
    camera_ = findMainCamera(scene);
    object_ = camera_ ? &camera_->object() : nullptr;
  }
  return camera_;
}

}  // namespace sw

#include "mesh_renderer.h"

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "renderer.h"

namespace sw {

// A copy carries the settings only; it registers when its own object joins a scene.
MeshRenderer::~MeshRenderer() {
  if (renderer_) renderer_->remove(*this);
}

void MeshRenderer::attached() {
  active_ = object().activeInHierarchy();
  if (Renderer* r = runtime().findModule<Renderer>()) r->add(*this);
}

void MeshRenderer::detached() {
  if (renderer_) renderer_->remove(*this);
}

}  // namespace sw

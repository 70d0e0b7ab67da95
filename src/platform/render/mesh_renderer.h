#pragma once
// Shows a mesh at its object's pose and scale, in a material. Optionally casts a soft round
// shadow on the ground (the ball). Drawn while its object is active and it is enabled.

#include <cstdint>

#include "material.h"
#include "mesh.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

class Renderer;

// A mesh renderer's settings, copied whole to a clone.
struct MeshRendererSettings {
  MeshPtr mesh;  // shared; generated when the scene is built
  Material material;
  bool castsShadow = false;  // a soft round shadow on the ground under it (the ball)
  bool enabled = true;       // false hides it without touching its object
  // Uploaded with its scene even while hidden: the match shows it later. Other hidden meshes
  // go up only when first shown (the chosen mode hides what it never shows).
  bool readyWhileHidden = false;

  bool operator==(const MeshRendererSettings&) const = default;
};

class MeshRenderer : public ComponentOf<MeshRenderer>, public MeshRendererSettings {
 public:
  MeshRenderer() = default;
  // A mesh in a material.
  MeshRenderer(MeshPtr mesh, Material material)
      : MeshRendererSettings{std::move(mesh), std::move(material)} {}
  // A copy for a clone: the settings, not the registration.
  MeshRenderer(const MeshRenderer& o) : ComponentOf<MeshRenderer>(o), MeshRendererSettings(o) {}
  ~MeshRenderer() override;

  // Active in the scene and registered with a renderer.
  bool shown() const { return renderer_ && active_ && enabled && mesh; }

 protected:
  void attached() override;
  void detached() override;
  void activeChanged(bool active) override { active_ = active; }

 private:
  friend class Renderer;
  Renderer* renderer_ = nullptr;
  bool active_ = false;
  // What the renderer drew last frame, to tell a still mesh from one that moves or changes.
  Mat4 seenWorld_{0.0f};
  Material seenMaterial_;
  const Mesh* seenMesh_ = nullptr;
  int stillFrames_ = 0;
  std::uint64_t drawnIntoStatic_ = 0;  // the static picture it is part of (0: none)
};

}  // namespace sw

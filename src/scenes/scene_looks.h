#pragma once
// What the "Game Play" ground looks and sounds like: the textures and clips it loads at scene
// load (a missing one is written down for the scene check, not found later as a crash), and
// the meshes it paints on objects. Meshes are unit sized and take the object's scale: a box
// of side 1 (a slab: the box without its underside, for what stands on the ground), a sphere
// and a cylinder (along y) of diameter 1 and height 1, a quad of side 1 facing -z (towards the
// kicker), a disc of diameter 1 facing -z.

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/gui/gui_style.h"
#include "platform/render/mesh.h"

namespace sw {
class Scene;
class SceneObject;
}  // namespace sw

// A unit mesh.
// A puff is a coarse sphere: far away and unlit, its outline is all that shows.
enum class Shape { Box, Slab, Sphere, Cylinder, Quad, Disc, Ring, Puff, Count };

// How a mesh is drawn.
struct Look {
  // Multiplies the texture.
  sw::Vec4 color{1.0f};
  // Resource name of the texture; empty for none.
  std::string texture;
  // Repeats of the texture across the mesh, and where in the texture it starts.
  sw::Vec2 tiling{1.0f, 1.0f};
  sw::Vec2 offset{0.0f, 0.0f};
  // Colour as given, no light or shade.
  bool unlit = false;
  // Blended, drawn after the opaque meshes.
  bool transparent = false;
  // Both faces drawn.
  bool doubleSided = false;
  // Texels less opaque than this are holes (nets, round target faces).
  float alphaCutoff = 0.0f;
  // A soft round shadow on the ground under it (the ball).
  bool castsShadow = false;
};

class SceneLooks {
 public:
  // Loads into and paints objects of `scene`.
  explicit SceneLooks(sw::Scene& scene);

  // Load now; a missing one is written down and null is returned.
  sw::TexturePtr texture(const std::string& name);
  // Load now, for a holder that never draws it (see Resources::heldTexture).
  sw::TexturePtr heldTexture(const std::string& name);
  sw::AudioClipPtr clip(const std::string& name);
  // A button drawn with pictures: `picture` at rest, <states>_hover pointed at and
  // <states>_pressed held (`states` defaults to `picture`).
  sw::GuiStyle pictureButton(const std::string& styleName, const std::string& picture,
                             const std::string& states = {});
  // Every resource that could not be loaded, as "texture 'name'" / "sound 'name'".
  const std::vector<std::string>& missing() const { return missing_; }

  // Adds a mesh renderer of `shape`, or of a mesh of the scene's own, to the object.
  void paint(sw::SceneObject& object, Shape shape, const Look& look);
  void paint(sw::SceneObject& object, const sw::MeshPtr& mesh, const Look& look);
  // A child of `parent` carrying only a mesh, at a local pose and scale.
  sw::SceneObject& part(sw::SceneObject& parent, const std::string& name, Shape shape,
                        const Look& look, sw::Vec3 localPosition, sw::Vec3 scale,
                        sw::Quat localRotation = sw::identityRotation());
  // The object `name` playing the game's music loop from the scene's start.
  sw::SceneObject& musicLoop(const std::string& name);
  // A scene object carrying only a mesh, at a world pose and scale.
  sw::SceneObject& decor(const std::string& name, Shape shape, const Look& look, sw::Vec3 position,
                         sw::Vec3 scale, sw::Quat rotation = sw::identityRotation());

  // A piece of the mesh of the object `name` (made by finishBatches() with the look of its
  // first piece), at a world pose and scale: many small pieces that never move (the pitch's
  // lines) then cost one draw. Where nothing is drawn, only where the pieces lie is kept: the
  // object stands where it would, with an empty mesh.
  void batch(const std::string& name, Shape shape, const Look& look, sw::Vec3 position,
             sw::Vec3 scale, sw::Quat rotation = sw::identityRotation());
  // Makes one object for each batch.
  void finishBatches();

  // The scene being built.
  sw::Scene& scene() const { return scene_; }

 private:
  // Each unit mesh is made once per scene and shared by everything showing it.
  const sw::MeshPtr& mesh(Shape shape);

  sw::Scene& scene_;
  const bool drawn_;
  std::vector<std::string> missing_;
  struct Batch {
    std::string name;
    Look look;
    std::shared_ptr<sw::Mesh> mesh;
    // The pieces' bounds.
    bool empty = true;
    sw::Vec3 boxMin{0.0f}, boxMax{0.0f};
  };
  std::vector<Batch> batches_;
  std::array<sw::MeshPtr, size_t(Shape::Count)> meshes_{};
};

/*
 * Loads art and sound for a scene being built and turns shapes and looks into objects with mesh
 * renderers. A load that fails is noted by name and gives null, so building carries on and
 * missing() holds the list. part() and decor() make their object at once, while batch() only
 * gathers geometry under a name until finishBatches() makes the objects. Both ways end in the
 * paint() that takes a mesh, where the material is put together.
 */
#include "scenes/scene_looks.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

SceneLooks::SceneLooks(sw::Scene& scene) : scene_(scene), drawn_(scene.runtime().drawsFrames()) {}

sw::GuiStyle SceneLooks::pictureButton(const std::string& styleName, const std::string& picture,
                                       const std::string& states) {
  // Picture "a" without states loads a, a_hover and a_pressed; with states "b" it loads a, b_hover
  // and b_pressed.
  const std::string& base = states.empty() ? picture : states;
  sw::GuiStyle s;
  s.name = styleName;
  s.normal.background = texture(picture);
  s.hover.background = texture(base + "_hover");
  s.active.background = texture(base + "_pressed");
  s.alignment = sw::TextAnchor::MiddleCenter;
  return s;
}

sw::TexturePtr SceneLooks::texture(const std::string& name) {
  sw::TexturePtr t = scene_.runtime().resources().texture(name);
  if (!t) missing_.push_back("texture '" + name + "'");
  return t;
}

sw::TexturePtr SceneLooks::heldTexture(const std::string& name) {
  sw::TexturePtr t = scene_.runtime().resources().heldTexture(name);
  if (!t) missing_.push_back("texture '" + name + "'");
  return t;
}

sw::AudioClipPtr SceneLooks::clip(const std::string& name) {
  sw::AudioClipPtr c = scene_.runtime().resources().clip(name);
  if (!c) missing_.push_back("sound '" + name + "'");
  return c;
}

sw::SceneObject& SceneLooks::part(sw::SceneObject& parent, const std::string& name, Shape shape,
                                  const Look& look, sw::Vec3 localPosition, sw::Vec3 scale,
                                  sw::Quat localRotation) {
  // A template's parts are templates too, so that they are cloned with it and never live.
  sw::SceneObject& o = parent.isTemplate() ? scene_.createTemplate(name) : scene_.create(name);
  o.setParent(&parent);
  o.setLocalPosition(localPosition);
  o.setLocalRotation(localRotation);
  o.setLocalScale(scale);
  paint(o, shape, look);
  return o;
}

sw::SceneObject& SceneLooks::decor(const std::string& name, Shape shape, const Look& look,
                                   sw::Vec3 position, sw::Vec3 scale, sw::Quat rotation) {
  sw::SceneObject& o = scene_.create(name);
  o.setPosition(position);
  o.setRotation(rotation);
  o.setLocalScale(scale);
  paint(o, shape, look);
  return o;
}

void SceneLooks::batch(const std::string& name, Shape shape, const Look& look, sw::Vec3 position,
                       sw::Vec3 scale, sw::Quat rotation) {
  auto it = std::find_if(batches_.begin(), batches_.end(),
                         [&](const Batch& b) { return b.name == name; });
  if (it == batches_.end()) {
    batches_.push_back({name, look, std::make_shared<sw::Mesh>()});
    // Adding to the vector may move its storage, so the iterator is taken afresh.
    it = batches_.end() - 1;
  }
  // Works from right to left: scale, rotate, move. An unrotated box of side 1 scaled by 4 in x and
  // placed at x 10 covers x 8 to 12.
  const sw::Mat4 world = glm::translate(sw::Mat4(1.0f), position) * glm::mat4_cast(rotation) *
                         glm::scale(sw::Mat4(1.0f), scale);
  // Where the pieces lie is kept whether or not anything is drawn: the object stands there.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
  sw::Mesh& into = *it->mesh;
  // Taken before this piece's vertices go in: with 100 already there, the piece's index 2 becomes
  // 102.
  const auto first = std::uint32_t(into.vertices.size());
  const sw::Mesh& piece = *mesh(shape);
  for (sw::MeshVertex v : piece.vertices) {
    v.position = sw::Vec3(world * sw::Vec4(v.position, 1.0f));
    // The first vertex sets both corners, since starting from the zero defaults would pull the
    // origin into the bounds.
    it->boxMin = it->empty ? v.position : glm::min(it->boxMin, v.position);
    it->boxMax = it->empty ? v.position : glm::max(it->boxMax, v.position);
    it->empty = false;
    if (!drawn_) continue;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale but
    // alters their length, hence the normalize.
    v.normal = glm::normalize(normals * v.normal);
    into.vertices.push_back(v);
  }
  if (drawn_)
    for (std::uint32_t i : piece.indices) into.indices.push_back(first + i);
}

void SceneLooks::finishBatches() {
  for (Batch& b : batches_) {
    // Placed at the middle of its pieces, so that its bounds are tight round them and a batch
    // out of the view is left out of the frame.
    const sw::Vec3 middle = (b.boxMin + b.boxMax) * 0.5f;
    // Undoes the object's own position, so the pieces stay put: with pieces from x 10 to 30 the
    // object stands at 20 and a vertex at 30 becomes 10.
    for (sw::MeshVertex& v : b.mesh->vertices) v.position -= middle;
    b.mesh->updateBounds();
    sw::SceneObject& o = scene_.create(b.name);
    o.setPosition(middle);
    // A batch's texture is loaded only here, so missing() is complete only after this has run.
    paint(o, b.mesh, b.look);
  }
  batches_.clear();
}

const sw::MeshPtr& SceneLooks::mesh(Shape shape) {
  // A reference to the cache slot, so that the mesh made below is kept for the next call.
  sw::MeshPtr& m = meshes_[size_t(shape)];
  if (m) return m;
  switch (shape) {
    case Shape::Box:
      m = sw::Mesh::box();
      break;
    case Shape::Slab:
      m = sw::Mesh::box(sw::Vec3(1.0f), false);
      break;
    case Shape::Sphere:
      m = sw::Mesh::sphere(0.5f, 32, 20);
      break;
    case Shape::Puff:
      m = sw::Mesh::sphere(0.5f, 16, 8);
      break;
    case Shape::Cylinder:
      m = sw::Mesh::cylinder(0.5f, 1.0f, 24);
      break;
    case Shape::Quad:
      m = sw::Mesh::quad();
      break;
    case Shape::Disc:
      m = sw::Mesh::disc(0.5f, 48, sw::Facing::Back);
      break;
    case Shape::Ring:
      m = sw::Mesh::ring(0.42f, 0.5f, 48, sw::Facing::Back);
      break;
    case Shape::Count:
      break;
  }
  return m;
}

void SceneLooks::paint(sw::SceneObject& object, Shape shape, const Look& look) {
  paint(object, mesh(shape), look);
}

void SceneLooks::paint(sw::SceneObject& object, const sw::MeshPtr& mesh, const Look& look) {
  sw::Material material;
  material.color = look.color;
  // An empty name means no texture and must not be noted as missing.
  if (!look.texture.empty()) material.texture = texture(look.texture);
  material.tiling = look.tiling;
  material.offset = look.offset;
  material.transparent = look.transparent;
  material.unlit = look.unlit;
  material.doubleSided = look.doubleSided;
  material.alphaCutoff = look.alphaCutoff;
  auto& r = object.add<sw::MeshRenderer>(mesh, std::move(material));
  r.castsShadow = look.castsShadow;
}

sw::SceneObject& SceneLooks::musicLoop(const std::string& name) {
  sw::SceneObject& music = scene_.create(name);
  auto& loop = music.add<sw::AudioSource>();
  // If the clip cannot be loaded this is null and noted, and the object is still made.
  loop.clip = clip("music/loop");
  loop.loop = true;
  loop.playOnAwake = true;
  loop.volume = 0.6f;
  return music;
}

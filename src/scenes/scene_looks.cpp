#include "scenes/scene_looks.h"

#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

SceneLooks::SceneLooks(sw::Scene& scene) : scene_(scene) {}

sw::TexturePtr SceneLooks::texture(const std::string& name) {
  sw::TexturePtr t = scene_.runtime().resources().texture(name);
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

const sw::MeshPtr& SceneLooks::mesh(Shape shape) {
  sw::MeshPtr& m = meshes_[size_t(shape)];
  if (m) return m;
  switch (shape) {
    case Shape::Box:
      m = sw::Mesh::box();
      break;
    case Shape::Sphere:
      m = sw::Mesh::sphere(0.5f, 32, 20);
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
  sw::Material material;
  material.color = look.color;
  if (!look.texture.empty()) material.texture = texture(look.texture);
  material.tiling = look.tiling;
  material.transparent = look.transparent;
  material.unlit = look.unlit;
  material.doubleSided = look.doubleSided;
  material.alphaCutoff = look.alphaCutoff;
  auto& r = object.add<sw::MeshRenderer>(mesh(shape), std::move(material));
  r.castsShadow = look.castsShadow;
}

/*
 * Handles the pose, active state, parent links and components of scene objects, and the handles
 * that point to them. Only local poses are stored: world poses are worked out up the parent chain
 * at each call, and the world setters convert back to local. Changes to a live object are passed
 * on to its components and down to its children.
 */
#include "scene_object.h"

#include <algorithm>

#include "behaviour.h"
#include "runtime.h"
#include "scene.h"

namespace sw {

ObjectRef::ObjectRef(SceneObject* object) {
  // An object not owned by a shared_ptr gives an expired reference, and the handle then stays
  // null.
  if (object) ref_ = object->weak_from_this();
  if (!ref_.expired()) object_ = object;
}

SceneObject* ObjectRef::get() const {
  // expired() must come first: object_ may be read only while the object still exists.
  return (!ref_.expired() && !object_->destroyed_) ? object_ : nullptr;
}

Runtime& Component::runtime() const {
  return object().runtime();
}

SceneObject::~SceneObject() = default;

Runtime& SceneObject::runtime() const {
  return scene_->runtime();
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (active == active_) return;
  // Read before the flag changes, so that notifyActiveChanged can tell whether the effective state
  // really changed.
  const bool was = activeInHierarchy();
  active_ = active;
  notifyActiveChanged(was);
}

void SceneObject::notifyActiveChanged(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now == wasActive || !isLive()) return;
  for (auto& c : components_) c->activeChanged(now);
  Runtime& rt = runtime();
  for (Behaviour* b : behaviours_) {
    if (!b->enabled()) continue;
    // A behaviour that never started gets no onDisable.
    if (now)
      rt.behaviourActivated(*b);
    else if (b->started_)
      b->onDisable();
  }
  for (SceneObject* child : children_)
    if (child->active_) child->notifyActiveChanged(wasActive);
}

Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  return Vec3(parent_->worldMatrix() * Vec4(localPosition_, 1.0f));
}

void SceneObject::setPosition(Vec3 world) {
  // Undoes position(): under an unrotated parent at x = 10 with scale 2, world x = 12 is stored as
  // 1. The parent's matrix must be invertible.
  localPosition_ = parent_ ? Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(world, 1.0f)) : world;
  notifyPoseSet();
}

Quat SceneObject::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void SceneObject::setRotation(Quat world) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
  notifyPoseSet();
}

void SceneObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  notifyPoseSet();
}

void SceneObject::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  notifyPoseSet();
}

Mat4 SceneObject::worldMatrix() const {
  // Scale applies first, then rotation, then translation: with scale 2, a 90 degree turn about z
  // and position (5, 0, 0), the point (1, 0, 0) lands at (5, 2, 0).
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  return parent_ ? parent_->worldMatrix() * local : local;
}

void SceneObject::rotateAround(Vec3 worldAxis, float degrees) {
  const float len = glm::length(worldAxis);
  // A zero axis has no direction, and dividing by its length would spoil the rotation.
  if (len == 0) return;
  setRotation(glm::angleAxis(glm::radians(degrees), worldAxis / len) * rotation());
}

void SceneObject::setParent(SceneObject* parent) {
  if (parent == parent_ || parent == this) return;
  // World pose and active state must be read while the old parent is still linked. The local scale
  // is kept, so the world size can change.
  const Vec3 pos = position();
  const Quat rot = rotation();
  const bool was = activeInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  setPosition(pos);
  setRotation(rot);
  notifyActiveChanged(was);
}

void SceneObject::addComponent(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // A remembered null may be wrong now that this component exists.
  found_ = {};
  auto* b = dynamic_cast<Behaviour*>(raw);
  if (b) behaviours_.push_back(b);
  // For an object not yet live, Scene::goLive does the steps below later.
  if (!isLive()) return;
  raw->attached();
  if (b) {
    runtime().behavioursChanged();
    if (b->enabled() && activeInHierarchy()) runtime().behaviourActivated(*b);
  }
}

void SceneObject::notifyPoseSet() {
  if (!live_) return;
  for (auto& c : components_) c->poseSet();
  // Moving a parent moves its children in the world, so their components are told as well.
  for (SceneObject* child : children_) child->notifyPoseSet();
}

}  // namespace sw

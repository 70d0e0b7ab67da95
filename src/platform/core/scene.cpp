/*
 * Keeps a scene's objects in scene order and carries them from creation to removal. Objects made
 * while live_ is false are only stored; later ones go live as adopt takes them in, which attaches
 * their components and activates their behaviours. Leaving takes two steps: destroy marks a tree
 * and detaches its components, and removeDestroyed later unlinks and frees it. Changes to the list
 * tell the runtime that its behaviour list is out of date.
 */
#include "scene.h"

#include <algorithm>

#include "behaviour.h"
#include "runtime.h"

namespace sw {

Scene::~Scene() {
  unload();
}

SceneObject& Scene::adopt(std::shared_ptr<SceneObject> object) {
  object->scene_ = this;
  object->id_ = runtime_.nextObjectId();
  objects_.push_back(object);
  if (live_) goLive(*object);
  return *object;
}

SceneObject& Scene::create(std::string name) {
  return adopt(std::make_shared<SceneObject>(std::move(name)));
}

SceneObject& Scene::createTemplate(std::string name) {
  auto t = std::make_shared<SceneObject>(std::move(name));
  t->scene_ = this;
  t->template_ = true;
  templates_.push_back(t);
  return *t;
}

// Copies one object without its children; clone walks the tree and adds each copy to its parent's
// children_. The copy has no id and is not live until adopt.
std::shared_ptr<SceneObject> Scene::copyTree(const SceneObject& original, SceneObject* parent) {
  auto copy = std::make_shared<SceneObject>(original.name_);
  copy->scene_ = this;
  copy->tag_ = original.tag_;
  copy->active_ = original.active_;
  copy->localPosition_ = original.localPosition_;
  copy->localRotation_ = original.localRotation_;
  copy->localScale_ = original.localScale_;
  copy->parent_ = parent;
  for (auto& c : original.components_) {
    auto cc = c->clone();
    cc->object_ = copy.get();
    // behaviours_ holds plain pointers into components_, so it must be rebuilt from the copy's own
    // components.
    if (auto* b = dynamic_cast<Behaviour*>(cc.get())) copy->behaviours_.push_back(b);
    copy->components_.push_back(std::move(cc));
  }
  return copy;
}

SceneObject& Scene::clone(const SceneObject& original) {
  return clone(original, original.position(), original.rotation());
}

SceneObject& Scene::clone(const SceneObject& original, Vec3 position, Quat rotation) {
  // Copy the whole tree first, then let it join the scene, so components attach to a complete
  // object.
  std::vector<std::shared_ptr<SceneObject>> made;
  struct Item {
    const SceneObject* from;
    SceneObject* parent;
  };
  std::vector<Item> work{{&original, nullptr}};
  // The list grows during the loop, hence the index. A root with children A and B, where A has
  // child C, is copied as root, A, B, C, so parents are adopted before their children.
  for (size_t i = 0; i < work.size(); ++i) {
    auto copy = copyTree(*work[i].from, work[i].parent);
    if (work[i].parent) work[i].parent->children_.push_back(copy.get());
    for (SceneObject* child : work[i].from->children_) work.push_back({child, copy.get()});
    made.push_back(std::move(copy));
  }
  SceneObject& root = *made.front();
  // The root copy has no parent, so its local pose is its world pose. Its scale stays the
  // original's local one.
  root.localPosition_ = position;
  root.localRotation_ = glm::normalize(rotation);
  for (auto& o : made) adopt(o);
  return root;
}

void Scene::goLive(SceneObject& object) {
  // Set before attached(), so components already see a live object. All of them are attached
  // before the first behaviour is activated.
  object.live_ = true;
  runtime_.behavioursChanged();
  for (auto& c : object.components_) c->attached();
  const bool active = object.activeInHierarchy();
  for (Behaviour* b : object.behaviours_) {
    if (active && b->enabled()) runtime_.behaviourActivated(*b);
  }
}

void Scene::moveToEnd(SceneObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const std::shared_ptr<SceneObject>& o) { return o.get() == &object; });
  if (it == objects_.end()) return;
  // Shifts the later objects forward by one: moving B in A, B, C, D gives A, C, D, B.
  std::rotate(it, it + 1, objects_.end());
  runtime_.behavioursChanged();
}

void Scene::destroy(SceneObject& object) {
  if (object.destroyed_ || object.template_) return;
  std::vector<SceneObject*> tree{&object};
  for (size_t i = 0; i < tree.size(); ++i)
    for (SceneObject* child : tree[i]->children_) tree.push_back(child);
  for (SceneObject* o : tree) {
    // A child destroyed earlier in the frame is still in the tree; skipping it keeps detached() to
    // one call.
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    if (o->live_)
      for (auto& c : o->components_) c->detached();
  }
  hasDestroyed_ = true;
  runtime_.behavioursChanged();
}

void Scene::removeDestroyed() {
  if (!hasDestroyed_) return;
  hasDestroyed_ = false;
  for (auto& o : objects_) {
    if (!o->destroyed_) continue;
    // children_ holds plain pointers, so a surviving parent must drop the child before the erase
    // below frees it. A destroyed parent needs no such care.
    if (o->parent_ && !o->parent_->destroyed_) {
      auto& siblings = o->parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), o.get()), siblings.end());
    }
  }
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(),
                     [](const std::shared_ptr<SceneObject>& o) { return o->destroyed_; }),
      objects_.end());
}

void Scene::unload() {
  for (auto& o : objects_) {
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    // Components detach in reverse order of adding, unlike in destroy.
    if (o->live_)
      for (auto it = o->components_.rbegin(); it != o->components_.rend(); ++it) (*it)->detached();
  }
  objects_.clear();
  templates_.clear();
  live_ = false;
}

SceneObject* Scene::find(const std::string& name) const {
  // Destroyed objects stay in objects_ until removeDestroyed, so they are skipped here. With
  // duplicate names the earliest in scene order wins.
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name) return o.get();
  return nullptr;
}

SceneObject* Scene::findWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag_ == tag) return o.get();
  return nullptr;
}

SceneObject* Scene::findTemplate(const std::string& name) const {
  for (auto& t : templates_)
    if (t->name_ == name) return t.get();
  return nullptr;
}

void Scene::fail(std::string message) {
  // Only records the message; the caller carries on, so several failures can gather.
  failures_.push_back(std::move(message));
}

}  // namespace sw

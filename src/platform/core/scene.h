#pragma once
// A scene: its live objects in scene order, its templates, and the check of its content.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene_object.h"

namespace sw {

class Runtime;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  Runtime& runtime() const { return runtime_; }

  // A new live object at the world origin (appended to scene order).
  SceneObject& create(std::string name);
  // A template: lives outside the running scene, only for cloning.
  SceneObject& createTemplate(std::string name);
  // A copy of `original` (and its children) at its own pose, with no parent.
  SceneObject& clone(const SceneObject& original);
  SceneObject& clone(const SceneObject& original, Vec3 position, Quat rotation);
  // Destroys the object and its children at the end of the frame; from now on it gets no
  // steps, leaves physics and handles to it read null.
  void destroy(SceneObject& object);

  // Puts an object of this scene (built or live) after every other in scene order, so its
  // behaviours take their steps last; its children keep their places.
  void moveToEnd(SceneObject& object);

  // First live object with that name / tag (active or not); null when none.
  SceneObject* find(const std::string& name) const;
  SceneObject* findWithTag(const std::string& tag) const;
  SceneObject* findTemplate(const std::string& name) const;

  const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
  const std::vector<std::shared_ptr<SceneObject>>& templates() const { return templates_; }

  // Content check while building: the scene is rejected with this message when loaded.
  void fail(std::string message);
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  friend class Runtime;
  SceneObject& adopt(std::shared_ptr<SceneObject> object);
  std::shared_ptr<SceneObject> copyTree(const SceneObject& original, SceneObject* parent);
  void goLive(SceneObject& object);
  void removeDestroyed();
  void unload();

  Runtime& runtime_;
  std::string name_;
  std::vector<std::shared_ptr<SceneObject>> objects_;
  std::vector<std::shared_ptr<SceneObject>> templates_;
  std::vector<std::string> failures_;
  bool live_ = false;  // false while the builder runs
  bool hasDestroyed_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace sw

#pragma once
// Scene objects: name, tag, active flag, transform, parent and children, components.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "component.h"
#include "math.h"

namespace sw {

class Behaviour;
class Scene;
class SceneObject;

// A handle to a scene object that knows when the object has been destroyed: get() returns
// null from the moment destroy is requested.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(SceneObject* object);  // NOLINT: implicit, a handle is made from any object
  SceneObject* get() const;
  SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ref_.reset();
    object_ = nullptr;
  }

 private:
  // The handle tells whether the object still exists; the pointer saves locking it to find out
  // where.
  std::weak_ptr<SceneObject> ref_;
  SceneObject* object_ = nullptr;
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  explicit SceneObject(std::string name) : name_(std::move(name)) {}
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  // The object's own flag; it is active in the scene only when its parents are too.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // World pose. Setting it moves bodies with it (a teleport; velocities stay).
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  // Three angles in degrees, z then x then y.
  Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(eulerDegrees(degrees)); }
  // Pose relative to the parent (the world when there is none).
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  // Object to world (scale included).
  Mat4 worldMatrix() const;
  // Turns a direction from this object's frame into the world frame (rotation only).
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  // Moves by a world offset / turns about a world axis (degrees).
  void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
  void rotateAround(Vec3 worldAxis, float degrees);

  SceneObject* parent() const { return parent_; }
  // Keeps the world pose. Null detaches.
  void setParent(SceneObject* parent);
  const std::vector<SceneObject*>& children() const { return children_; }

  // Adds a component; it joins the running scene at once when the object is live.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    addComponent(std::move(c));
    return ref;
  }
  // First component of type T (or derived), null when none. The answers for the last few types
  // asked are kept: components are only ever added, and adding one forgets them.
  template <class T>
  T* get() const {
    const std::type_info* type = &typeid(T);
    for (const Found& f : found_)
      if (f.type == type) return static_cast<T*>(f.component);
    T* t = nullptr;
    for (auto& c : components_)
      if ((t = dynamic_cast<T*>(c.get()))) break;
    found_[nextFound_] = {type, t};
    nextFound_ = (nextFound_ + 1) % found_.size();
    return t;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  Scene* scene() const { return scene_; }
  Runtime& runtime() const;
  // In a running scene (not a template), and not destroyed.
  bool isLive() const { return live_ && !destroyed_; }
  bool isTemplate() const { return template_; }
  bool destroyRequested() const { return destroyed_; }
  std::uint64_t id() const { return id_; }

 private:
  friend class Scene;
  friend class Runtime;
  friend class ObjectRef;
  void addComponent(std::unique_ptr<Component> c);
  void notifyActiveChanged(bool wasActive);
  void notifyPoseSet();

  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = identityRotation();
  Vec3 localScale_{1.0f};
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
  struct Found {
    const std::type_info* type = nullptr;
    void* component = nullptr;
  };
  mutable std::array<Found, 4> found_{};
  mutable std::size_t nextFound_ = 0;
  Scene* scene_ = nullptr;
  bool live_ = false;
  bool destroyed_ = false;
  bool template_ = false;
  std::uint64_t id_ = 0;
};

// Activates or deactivates the object a handle points to; nothing when it is gone or empty.
inline void setActive(const ObjectRef& ref, bool active) {
  if (SceneObject* o = ref.get()) o->setActive(active);
}

}  // namespace sw

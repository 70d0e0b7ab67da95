#pragma once
// Base of everything attached to a scene object: behaviours (the game's classes) and platform
// components (rigid body, colliders, audio source, camera, renderers, path follower).

#include <memory>

namespace sw {

class SceneObject;
class Runtime;

class Component {
 public:
  Component() = default;
  // A copy belongs to no object yet; cloning attaches it to the clone.
  Component(const Component&) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Runtime& runtime() const;

  // A copy of this component with the same settings, for cloning templates.
  virtual std::unique_ptr<Component> clone() const = 0;

 protected:
  // The object entered a running scene (scene load or clone): register with modules here.
  virtual void attached() {}
  // The object leaves the running scene (destroyed or its scene unloaded).
  virtual void detached() {}
  // The object's active-in-hierarchy state changed while attached.
  virtual void activeChanged(bool /*active*/) {}
  // Code set the object's world pose (teleport); bodies follow.
  virtual void poseSet() {}

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* object_ = nullptr;
};

// Implements clone() by copy for a concrete component class.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace sw

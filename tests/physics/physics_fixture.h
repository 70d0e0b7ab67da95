#pragma once
// A runtime with the physics module and one scene, and a behaviour that writes down every
// contact and trigger step it gets (and can act inside them).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

// Every step heard, as "self>contact>other" or "self>trigger>other", in order.
struct Heard {
  std::vector<std::string> lines;
  int count(const std::string& s) const {
    int n = 0;
    for (auto& l : lines) n += l == s;
    return n;
  }
};

class Listener : public sw::BehaviourOf<Listener> {
 public:
  Heard* heard = nullptr;
  // Runs inside the step, after it was written down.
  std::function<void(Listener&, sw::SceneObject& other, bool trigger)> act;

  void onContact(sw::SceneObject& other) override { note(other, false); }
  void onTrigger(sw::SceneObject& other) override { note(other, true); }

 private:
  void note(sw::SceneObject& other, bool trigger) {
    if (heard)
      heard->lines.push_back(object().name() + (trigger ? ">trigger>" : ">contact>") +
                             other.name());
    if (act) act(*this, other, trigger);
  }
};

struct PhysicsScene {
  sw::Runtime runtime;
  sw::PhysicsWorld& physics;
  Heard heard;

  explicit PhysicsScene(std::function<void(sw::Scene&, Heard&)> build)
      : physics(runtime.addModule<sw::PhysicsWorld>(runtime)) {
    runtime.log().setEcho(false);
    runtime.trace().captureInMemory(true);
    runtime.registerScene("Test", [this, build](sw::Scene& s) { build(s, heard); });
    runtime.loadScene("Test");
    runtime.frame(0.0f);
  }
  void step(float dt = 0.02f) { runtime.frame(dt); }
  void steps(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) step(dt);
  }
  sw::Scene& scene() { return *runtime.scene(); }
  sw::SceneObject& object(const std::string& name) { return *scene().find(name); }
  sw::RigidBody& body(const std::string& name) { return *object(name).get<sw::RigidBody>(); }
};

// A ball of the game's size: 0.11 m radius, 0.43 kg.
inline sw::SceneObject& makeBall(sw::Scene& s, Heard& heard, sw::Vec3 at,
                                 const std::string& name = "ball") {
  auto& o = s.create(name);
  o.setTag("Ball");
  o.setPosition(at);
  auto& rb = o.add<sw::RigidBody>();
  rb.mass = 0.43f;
  o.add<sw::SphereCollider>(0.11f);
  o.add<Listener>().heard = &heard;
  return o;
}

// A box at `at` of full size `size`, solid or a trigger, that listens too.
inline sw::SceneObject& makeBox(sw::Scene& s, Heard& heard, const std::string& name, sw::Vec3 at,
                                sw::Vec3 size, bool trigger = false) {
  auto& o = s.create(name);
  o.setPosition(at);
  o.add<sw::BoxCollider>(size).isTrigger = trigger;
  o.add<Listener>().heard = &heard;
  return o;
}

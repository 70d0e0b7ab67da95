#pragma once
// The physics module: Bullet rigid bodies, colliders, triggers, contact and trigger steps,
// ray casts. Added by the host with runtime.addModule<sw::PhysicsWorld>(runtime).
//
// Each fixed step (0.02 game seconds; none while the time scale is 0):
//   1. objects that joined (scene load, clone, activation, new components) enter the world;
//   2. each body gets its settings and the forces added since the last step, which act for
//      this one step only;
//   3. one Bullet step, then bodies write their pose back to their objects;
//   4. contact and trigger enters are worked out: for trigger volumes and for the order of
//      events, continuous bodies are swept from where they started the step to where they
//      ended, so a fast ball cannot cross a thin volume unseen;
//   5. enters are dispatched in the order the moving body met them along its path (then in
//      scene order), each first on the moving side (the body entering a volume, the dynamic
//      body of a contact) and then on the other, with the other object. An enter whose
//      objects were destroyed or deactivated by an earlier step of the same dispatch is
//      skipped. Steps may clone, destroy, move objects and change velocities.
// A pair enters again only after it was apart for a whole step. Destroyed and deactivated
// objects leave the world at once; clones and re-activated objects join at the next step or
// ray cast, at their pose then.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "contact_tracker.h"
#include "platform/core/camera.h"
#include "platform/core/math.h"
#include "platform/core/module.h"
#include "raycast_hit.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace sw {

class Collider;
class RigidBody;
class Runtime;
class SceneObject;
struct PhysicsEntry;
struct PhysicsPart;

class PhysicsWorld : public Module {
 public:
  // World gravity, metres per second squared.
  static constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};
  // Ray casts never reach further than this (a ray with "no limit" stops here).
  static constexpr float kMaxRayDistance = 10000.0f;

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void sceneLoaded(Scene&) override;
  void sceneUnloading(Scene&) override;
  // One simulation step of `dt` seconds with its contact and trigger steps.
  void fixedStep(float dt) override;

  // The nearest collider along the ray within `maxDistance`, skipping kIgnoreRaycastLayer;
  // trigger volumes count unless `hitTriggers` is false.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kMaxRayDistance,
                                    bool hitTriggers = true);
  // The same through a screen point (pixels, origin bottom-left) of `camera`.
  std::optional<RaycastHit> raycastFromCamera(const Camera& camera, Vec2 screenPoint,
                                              float maxDistance = kMaxRayDistance,
                                              bool hitTriggers = true);

  // Objects in the world (built or waiting to be built).
  int objectCount() const { return int(entries_.size()); }
  // Fixed steps run since the module was made.
  std::int64_t stepCount() const { return steps_; }

 private:
  friend class RigidBody;
  friend class Collider;
  // Component hooks.
  void requestBuild(SceneObject& object);
  void remove(SceneObject& object);
  void moved(SceneObject& object);
  void materialChanged(Collider& collider);

  PhysicsEntry* find(std::uint64_t id) const;
  void flush();
  void build(PhysicsEntry& e);
  void buildBody(PhysicsEntry& e, RigidBody& body, const std::vector<Collider*>& colliders);
  void buildStatic(PhysicsEntry& e, Collider& collider);
  void teardown(PhysicsEntry& e);
  void syncBody(PhysicsEntry& e);
  void writeBack();
  void detect();
  void dispatch();
  // The entries with a Bullet body, in entries_' order: each step walks only these, not the
  // scene's static colliders. Made again after entries or their bodies change, with the parts
  // a sweep may meet without touching them first (volumes and bodies).
  const std::vector<PhysicsEntry*>& bodies();

  Runtime& runtime_;
  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  // Sorted by object id, which is scene order: building and stepping in it keeps runs equal.
  std::vector<std::unique_ptr<PhysicsEntry>> entries_;
  std::vector<Collider*> scratchColliders_;
  std::vector<PhysicsEntry*> bodies_;
  std::vector<const PhysicsPart*> sweepCandidates_;
  bool bodiesStale_ = true;
  ContactTracker tracker_;
  std::vector<ContactTracker::Event> dispatching_;
  SceneObject* writingBack_ = nullptr;
  bool hasPending_ = false;
  std::int64_t steps_ = 0;
};

}  // namespace sw

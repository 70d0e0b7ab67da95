/*
 * Builds, updates and removes the Bullet objects that stand for scene objects. A component hook
 * only inserts or marks an entry through requestBuild; flush later turns each pending entry into
 * either one rigid body or a set of static colliders. From then on syncBody carries changed
 * settings to Bullet, moved carries poses, and teardown undoes a build so that the entry can be
 * built again or erased. Entries stay sorted by object id, and code that changes their Bullet
 * objects sets bodiesStale_, so that the cached lists are refilled before their next use.
 */
#include "physics_world.h"

#include <algorithm>
#include <cmath>

#include "bullet_convert.h"
#include "clamping_dynamics_world.h"
#include "collider.h"
#include "physics_entry.h"
#include "platform/core/runtime.h"
#include "rigid_body.h"
#include "shape_factory.h"

namespace sw {
namespace {

// A bouncy ball must bounce off dead ground, so the livelier surface wins.
btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet's default multiplies the two values, so 0.8 against 0 would give 0; the maximum gives
  // 0.8.
  return std::max(a->getRestitution(), b->getRestitution());
}

// Equal surfaces keep their own grip.
btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Two surfaces of 0.5 give 0.5 here, where Bullet's default product would give 0.25.
  return 0.5f * (a->getFriction() + b->getFriction());
}

// Scale is left out because Bullet transforms are rigid; it goes into the shapes instead, through
// ShapeFactory::build.
btTransform poseOf(const SceneObject& o) {
  return btTransform(toBt(o.rotation()), toBt(o.position()));
}

// Per-second drag as Bullet's damping: each step keeps (1 - drag * dt) of the motion.
float bulletDamping(float drag, float dt) {
  // Bullet multiplies velocity by (1 - damping)^dt each step, so the wanted factor is raised to
  // 1/dt to cancel that power. With drag 1 and dt 0.02, keep is 0.98 and the damping is 1 -
  // 0.98^50, about 0.636; Bullet's step then gives 0.364^0.02, which is 0.98 again. A drag of 50
  // or more at that dt clamps keep to 0 and stops the body in one step.
  const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

// Bullet's pools of contact manifolds and pair algorithms: a few a moving body, room for
// hundreds. Bullet's 4096 of each (4 MB, every page written at start) cost a headless start
// a tenth of its time; past the pool Bullet allocates, which changes nothing but the cost.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

// The world holds raw pointers to the four objects made before it. Members are built in the
// header's declaration order and destroyed in reverse, so the world must stay declared after them.
PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<ClampingDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get())) {
  // This does not reach our bodies by itself: buildBody opts each one out of world gravity, and
  // syncBody gives it kGravity or zero.
  world_->setGravity(toBt(kGravity));
  // Static bounds change only when code moves a static (moved() refreshes them then); bodies
  // never sleep, so their bounds are refreshed every step anyway.
  world_->setForceUpdateAllAabbs(false);
  // Bullet's own sphere-sphere test finds no contact until the spheres overlap. A ball that
  // continuous collision stopped exactly touching another one then never gets pushed apart and
  // stays stuck; the general convex test reports touching pairs too.
  dispatcher_->registerCollisionCreateFunc(
      SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
      config_->getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE,
                                               CONVEX_HULL_SHAPE_PROXYTYPE));
  // Bullet's combiners are process-wide; every world of ours uses the same ones.
  gCalculateCombinedRestitutionCallback = &combinedRestitution;
  gCalculateCombinedFrictionCallback = &combinedFriction;
}

PhysicsWorld::~PhysicsWorld() {
  // Bullet's world keeps raw pointers to the entries' objects, so they are taken out of it before
  // the entries free them.
  for (auto& e : entries_) teardown(*e);
  entries_.clear();
}

// Pairs remembered from earlier steps would otherwise count as still touching and hide the first
// enter of the new scene.
void PhysicsWorld::sceneLoaded(Scene&) {
  tracker_.clear();
}

void PhysicsWorld::sceneUnloading(Scene&) {
  tracker_.clear();
}

PhysicsEntry* PhysicsWorld::find(std::uint64_t id) const {
  auto it = std::lower_bound(
      entries_.begin(), entries_.end(), id,
      [](const std::unique_ptr<PhysicsEntry>& e, std::uint64_t v) { return e->id < v; });
  // The search gives the first entry whose id is not below the wanted one, which may be a
  // different object, so the id is compared as well.
  return (it != entries_.end() && (*it)->id == id) ? it->get() : nullptr;
}

// Cheap to call repeatedly: an entry that is already pending stays as it is, and a built one is
// torn down at once but rebuilt only at the next flush. Several component changes between two
// steps therefore cost one build.
void PhysicsWorld::requestBuild(SceneObject& object) {
  if (!object.isLive() || !object.activeInHierarchy()) return;
  PhysicsEntry* e = find(object.id());
  if (!e) {
    auto made = std::make_unique<PhysicsEntry>();
    made->object = &object;
    made->id = object.id();
    auto it = std::lower_bound(
        entries_.begin(), entries_.end(), made->id,
        [](const std::unique_ptr<PhysicsEntry>& x, std::uint64_t v) { return x->id < v; });
    // Inserting shifts only the owning pointers. The PhysicsEntry objects keep their addresses,
    // which the parts and bodies_ rely on.
    entries_.insert(it, std::move(made));
    bodiesStale_ = true;
  } else if (!e->pending) {
    teardown(*e);
    e->pending = true;
  }
  hasPending_ = true;
}

void PhysicsWorld::remove(SceneObject& object) {
  auto it = std::lower_bound(
      entries_.begin(), entries_.end(), object.id(),
      [](const std::unique_ptr<PhysicsEntry>& x, std::uint64_t v) { return x->id < v; });
  if (it == entries_.end() || (*it)->id != object.id()) return;
  // Must come before the erase, while the entry still owns what Bullet points to.
  teardown(**it);
  entries_.erase(it);
  bodiesStale_ = true;
}

void PhysicsWorld::flush() {
  if (!hasPending_) return;
  hasPending_ = false;
  for (auto& e : entries_)
    if (e->pending) build(*e);
}

// Teardown and build only set the stale flag, so a loop already running over the returned list
// keeps its contents until the next call here. sweepCandidates_ points into the entries' parts and
// is valid only after this call has refreshed it.
const std::vector<PhysicsEntry*>& PhysicsWorld::bodies() {
  if (bodiesStale_) {
    bodiesStale_ = false;
    bodies_.clear();
    sweepCandidates_.clear();
    for (auto& e : entries_) {
      if (e->rigid) bodies_.push_back(e.get());
      for (const PhysicsPart& p : e->parts)
        if (p.trigger || p.isBody) sweepCandidates_.push_back(&p);
    }
  }
  return bodies_;
}

// The first RigidBody found decides the form: with one, the colliders merge into a single body;
// without one, each becomes its own static object. Needs an entry that is new or torn down.
void PhysicsWorld::build(PhysicsEntry& e) {
  e.pending = false;
  bodiesStale_ = true;
  SceneObject& o = *e.object;
  scratchColliders_.clear();
  RigidBody* body = nullptr;
  for (auto& c : o.components()) {
    if (auto* col = dynamic_cast<Collider*>(c.get()))
      scratchColliders_.push_back(col);
    else if (!body)
      body = dynamic_cast<RigidBody*>(c.get());
  }
  e.parts.clear();
  // A body takes one part even when it has no colliders, and statics take at most one per
  // collider, so this capacity is never exceeded and the user pointers given to Bullet stay valid.
  e.parts.reserve(scratchColliders_.size() + 1);
  if (body) {
    buildBody(e, *body, scratchColliders_);
  } else {
    for (Collider* c : scratchColliders_) buildStatic(e, *c);
  }
}

void PhysicsWorld::buildBody(PhysicsEntry& e, RigidBody& body,
                             const std::vector<Collider*>& colliders) {
  SceneObject& o = *e.object;
  Log& log = runtime_.log();
  const Vec3 scale = ShapeFactory::worldScale(o);
  bool anySolid = false;
  for (Collider* c : colliders)
    anySolid = anySolid || (!c->isTrigger && c->kind() != Collider::Kind::Mesh);

  // The body's shape: its usable colliders; a body of trigger colliders only is a moving volume.
  struct Piece {
    Collider* collider;
    btCollisionShape* shape;
    btTransform offset;
  };
  std::vector<Piece> pieces;
  for (Collider* c : colliders) {
    if (c->kind() == Collider::Kind::Mesh) {
      log.warning("MeshCollider on '" + o.name() +
                  "' is left out: triangle meshes are static only; "
                  "use box, sphere, capsule or cylinder colliders on a body");
      continue;
    }
    if (c->isTrigger && anySolid)
      log.warning("Trigger collider on '" + o.name() +
                  "' is part of its rigid body and acts as solid; "
                  "put the trigger on a child object without a RigidBody");
    btTransform offset;
    if (btCollisionShape* s = ShapeFactory::build(*c, scale, e, log, offset))
      pieces.push_back({c, s, offset});
  }

  btCollisionShape* shape = nullptr;
  if (pieces.empty()) {
    shape = new btEmptyShape();
    e.shapes.emplace_back(shape);
  } else if (pieces.size() == 1 && pieces[0].offset.getOrigin().isZero()) {
    shape = pieces[0].shape;
  } else {
    // Bullet puts a body's centre of mass at its transform's origin, so an off-centre piece needs
    // a compound to hold its offset. The compound does not own its children; they must live as
    // long as it does.
    auto* compound = new btCompoundShape(false, int(pieces.size()));
    for (auto& p : pieces) compound->addChildShape(p.offset, p.shape);
    e.shapes.emplace_back(compound);
    shape = compound;
  }
  e.bodyShape = shape;
  e.kinematic = body.isKinematic;
  Collider* first = pieces.empty() ? nullptr : pieces[0].collider;
  const bool trigger = !anySolid && !pieces.empty();

  float mass = 0;
  btVector3 inertia(0, 0, 0);
  // Bullet expects mass 0 for a kinematic body, so only a dynamic one reads the component's mass.
  // Writing the test as !(mass > 0) also catches NaN.
  if (!e.kinematic) {
    mass = body.mass;
    if (!(mass > 0) || !std::isfinite(mass)) {
      log.warning("RigidBody on '" + o.name() + "' has mass " + std::to_string(body.mass) +
                  "; a body needs a mass above 0, so it uses 1 kg");
      mass = 1.0f;
    }
    // btEmptyShape asserts when asked for its inertia, so a body without pieces keeps zero.
    if (!pieces.empty()) shape->calculateLocalInertia(mass, inertia);
  }
  const btTransform pose = poseOf(o);
  // Bullet reads a kinematic body's pose from its motion state at each step. A dynamic body gets
  // none and starts from m_startWorldTransform.
  if (e.kinematic) e.motion = std::make_unique<btDefaultMotionState>(pose);
  btRigidBody::btRigidBodyConstructionInfo info(mass, e.motion.get(), shape, inertia);
  info.m_startWorldTransform = pose;
  const PhysicsMaterial material = first ? first->material : PhysicsMaterial{};
  info.m_restitution = material.bounciness;
  info.m_friction = material.friction;
  e.rigid = std::make_unique<btRigidBody>(info);
  btRigidBody& rb = *e.rigid;
  int flags = rb.getCollisionFlags();
  if (trigger || pieces.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (e.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  // Without this flag addRigidBody would overwrite the gravity that syncBody sets below.
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // A sleeping body would drop forces added to it and stop reporting contacts.
  rb.setActivationState(DISABLE_DEACTIVATION);

  // The sweep sphere sits on the first piece, which for the ball is its own sphere.
  e.sweepRadius = pieces.empty() ? 0.0f : ShapeFactory::innerRadius(*pieces[0].shape);
  e.sweepOffset = pieces.empty() ? btVector3(0, 0, 0) : pieces[0].offset.getOrigin();
  // Clearing the applied settings makes syncBody send them all. It needs the rigid body, the shape
  // and the sweep radius, so it runs after those are set.
  e.applied = {};
  e.body = &body;
  syncBody(e);
  if (!e.kinematic) {
    rb.setLinearVelocity(toBt(body.velocity_));
    rb.setAngularVelocity(body.freezeRotation ? btVector3(0, 0, 0) : toBt(body.angularVelocity_));
  }
  e.stepStart = rb.getWorldTransform() * e.sweepOffset;

  PhysicsPart& part = e.parts.emplace_back();
  part.entry = &e;
  part.collider = first;
  part.trigger = trigger;
  part.isBody = true;
  part.object = &rb;
  rb.setUserPointer(&part);
  // Bullet pairs two objects only when each one's mask accepts the other's group. Mask 0 lets a
  // body without shapes move but meet nothing, and a kinematic body never pairs with statics.
  if (pieces.empty()) {
    world_->addRigidBody(&rb, kDynamicGroup, 0);
  } else if (e.kinematic) {
    world_->addRigidBody(&rb, kKinematicGroup, kDynamicGroup | kTriggerGroup);
  } else {
    world_->addRigidBody(&rb, kDynamicGroup, btBroadphaseProxy::AllFilter);
  }
  body.body_ = &rb;
  for (Collider* c : colliders)
    if (c->kind() != Collider::Kind::Mesh) c->part_ = &rb;
}

void PhysicsWorld::buildStatic(PhysicsEntry& e, Collider& collider) {
  SceneObject& o = *e.object;
  btTransform offset;
  btCollisionShape* shape =
      ShapeFactory::build(collider, ShapeFactory::worldScale(o), e, runtime_.log(), offset);
  // A collider that yields no shape gets no part and no Bullet object; the object's other
  // colliders are still built.
  if (!shape) return;
  auto co = std::make_unique<btCollisionObject>();
  co->setCollisionShape(shape);
  co->setWorldTransform(poseOf(o) * offset);
  co->setRestitution(collider.material.bounciness);
  co->setFriction(collider.material.friction);
  int flags = co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  co->setCollisionFlags(flags);
  // Asleep, so that the step leaves its bounds alone; it still meets the bodies, which never sleep.
  co->setActivationState(ISLAND_SLEEPING);

  PhysicsPart& part = e.parts.emplace_back();
  part.entry = &e;
  part.collider = &collider;
  part.trigger = collider.isTrigger;
  part.object = co.get();
  co->setUserPointer(&part);
  if (collider.isTrigger)
    world_->addCollisionObject(co.get(), kTriggerGroup, kDynamicGroup | kKinematicGroup);
  else
    world_->addCollisionObject(co.get(), kStaticGroup, kDynamicGroup);
  collider.part_ = co.get();
  // Moving the pointer leaves the object's address unchanged. The two lists must grow together,
  // since moved matches them by index.
  e.statics.push_back(std::move(co));
  e.staticOffsets.push_back(offset);
}

void PhysicsWorld::teardown(PhysicsEntry& e) {
  bodiesStale_ = true;
  if (e.rigid) {
    if (e.body) {
      // The velocities are saved in the component so that a rebuild, for example after a collider
      // is added, carries on with the same motion.
      e.body->velocity_ = toSw(e.rigid->getLinearVelocity());
      e.body->angularVelocity_ = toSw(e.rigid->getAngularVelocity());
      e.body->force_ = Vec3(0.0f);
      e.body->body_ = nullptr;
    }
    world_->removeRigidBody(e.rigid.get());
    e.rigid.reset();
    e.motion.reset();
  }
  for (auto& co : e.statics) world_->removeCollisionObject(co.get());
  for (auto& part : e.parts)
    if (part.collider) part.collider->part_ = nullptr;
  // A body's other colliders point at it too.
  if (e.body)
    for (auto& c : e.object->components())
      if (auto* col = dynamic_cast<Collider*>(c.get())) col->part_ = nullptr;
  // Collision objects point at their parts and shapes, and mesh shapes at their triangle data, so
  // they are freed in that order.
  e.statics.clear();
  e.staticOffsets.clear();
  e.parts.clear();
  e.shapes.clear();
  e.meshes.clear();
  e.bodyShape = nullptr;
  e.body = nullptr;
}

// Runs at build and before every step, and sends only the settings that differ from the last ones
// applied.
void PhysicsWorld::syncBody(PhysicsEntry& e) {
  RigidBody& b = *e.body;
  btRigidBody& rb = *e.rigid;
  AppliedBodySettings& a = e.applied;
  const float dt = GameTime::kFixedStep;
  if (e.kinematic) {
    a.valid = true;
    return;
  }
  if (!a.valid || a.mass != b.mass) {
    float mass = (b.mass > 0 && std::isfinite(b.mass)) ? b.mass : 1.0f;
    btVector3 inertia(0, 0, 0);
    if (e.bodyShape && e.bodyShape->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
      e.bodyShape->calculateLocalInertia(mass, inertia);
    rb.setMassProps(mass, inertia);
    // setMassProps changes only the local inertia; the world-space tensor has to be recomputed
    // from it.
    rb.updateInertiaTensor();
    // Keeps the component's own value, not the fallback: a mass of -2 runs as 1 kg but is stored
    // as -2, so the next step sees no change.
    a.mass = b.mass;
  }
  if (!a.valid || a.useGravity != b.useGravity) {
    rb.setGravity(b.useGravity ? toBt(kGravity) : btVector3(0, 0, 0));
    a.useGravity = b.useGravity;
  }
  if (!a.valid || a.linearDrag != b.linearDrag || a.angularDrag != b.angularDrag) {
    rb.setDamping(bulletDamping(b.linearDrag, dt), bulletDamping(b.angularDrag, dt));
    a.linearDrag = b.linearDrag;
    a.angularDrag = b.angularDrag;
  }
  if (!a.valid || a.freezeRotation != b.freezeRotation) {
    rb.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
    // A zero angular factor blocks new spin but leaves the present one running, so that is cleared
    // too.
    if (b.freezeRotation) rb.setAngularVelocity(btVector3(0, 0, 0));
    a.freezeRotation = b.freezeRotation;
  }
  // A threshold of 0 switches Bullet's continuous collision off. With a sweep radius of 0.1 the
  // threshold is 0.05, which a 0.02 s step exceeds above 2.5 units per second.
  if (!a.valid || a.continuousCollision != b.continuousCollision) {
    // Swept only when a step moves it further than half its radius: slower, it cannot skip.
    rb.setCcdMotionThreshold(b.continuousCollision ? 0.5f * e.sweepRadius : 0.0f);
    rb.setCcdSweptSphereRadius(b.continuousCollision ? e.sweepRadius : 0.0f);
    a.continuousCollision = b.continuousCollision;
  }
  a.valid = true;
}

void PhysicsWorld::moved(SceneObject& object) {
  // writeBack sets position and then rotation while reading from the body's own transform. Letting
  // its first call through would put the object's old rotation into that transform before the new
  // one was read.
  if (writingBack_ == &object) return;
  PhysicsEntry* e = find(object.id());
  // A pending entry has no Bullet objects yet; build reads the pose when it runs.
  if (!e || e->pending) return;
  const btTransform pose = poseOf(object);
  if (e->rigid) {
    btRigidBody& rb = *e->rigid;
    if (e->motion) e->motion->setWorldTransform(pose);
    rb.setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose because Bullet derives its velocity from
    // the difference: 0.1 units in a 0.02 s step gives 5 units per second. For a dynamic body the
    // move is a jump that leaves its velocity alone.
    if (!e->kinematic) rb.setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(&rb);
  }
  for (size_t i = 0; i < e->statics.size(); ++i) {
    e->statics[i]->setWorldTransform(pose * e->staticOffsets[i]);
    world_->updateSingleAabb(e->statics[i].get());
  }
}

void PhysicsWorld::materialChanged(Collider& collider) {
  // A collider that is not built yet needs nothing here, since the build reads its material.
  if (!collider.part_) return;
  const PhysicsPart* part = partOf(collider.part_);
  // A body takes its material from its first collider.
  if (part && part->collider != &collider) return;
  collider.part_->setRestitution(collider.material.bounciness);
  collider.part_->setFriction(collider.material.friction);
}

}  // namespace sw

// PhysicsWorld's fixed step (Bullet's step, the swept contacts of fast bodies, contact and
// trigger dispatch) and its ray casts; set-up and the bodies are in physics_world.cpp.

#include <algorithm>
#include <cmath>

#include "bullet_convert.h"
#include "clamping_dynamics_world.h"
#include "collider.h"
#include "physics_entry.h"
#include "physics_world.h"
#include "platform/core/runtime.h"
#include "rigid_body.h"

namespace sw {
namespace {

// A touch under way holds while the bodies stay this close (metres): far below any bounce's
// first step, far above a rounding error.
constexpr float kContactHoldDistance = 1e-4f;

// Margin around a sweep's box when looking for what it may meet (metres): above Bullet's
// contact threshold and shape margins.
constexpr float kSweepPad = 0.1f;

bool alive(const SceneObject* o) {
  return o->isLive() && o->activeInHierarchy();
}

// Every volume and body along a swept sphere, not only the closest.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self = nullptr;
  const PhysicsPart* selfPart = nullptr;
  ContactTracker* tracker = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_clientObject == self) return false;
    if (!ConvexResultCallback::needsCollision(proxy)) return false;
    const PhysicsPart* other = partOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return other && tracker->sweepCanMatter(*selfPart, *other);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    const PhysicsPart* other = partOf(r.m_hitCollisionObject);
    if (other) tracker->observe(*selfPart, *other, other->trigger, float(r.m_hitFraction));
    // Leave the closest fraction at 1 so every later hit is reported too.
    return r.m_hitFraction;
  }
};

struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool hitTriggers = true;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const PhysicsPart* p = partOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p || !p->collider) return false;
    if (p->collider->layer == kIgnoreRaycastLayer) return false;
    return hitTriggers || !p->trigger;
  }
};

// Whether a volume or body that the sweep could report lies in its swept box: the broad
// phase's walk costs more than a look at their bounds, and most steps of a rolling or resting
// ball have nothing there that can matter. (A static solid matters only on a first touch,
// which the caller checks.) Another moving body's bounds are those Bullet made before its
// step moved it, so it is always looked at.
bool sweepMayMeet(const std::vector<const PhysicsPart*>& candidates, const SweepCollector& sweep,
                  btVector3 lo, btVector3 hi) {
  for (const PhysicsPart* other : candidates) {
    const btBroadphaseProxy* proxy = other->object->getBroadphaseHandle();
    if (other->object == sweep.self || !proxy) continue;
    const bool moved = other->isBody && !other->entry->kinematic;
    if (!moved && !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    if (!(proxy->m_collisionFilterGroup & sweep.m_collisionFilterMask) ||
        !(sweep.m_collisionFilterGroup & proxy->m_collisionFilterMask))
      continue;
    if (sweep.tracker->sweepCanMatter(*sweep.selfPart, *other)) return true;
  }
  return false;
}

}  // namespace

void PhysicsWorld::fixedStep(float dt) {
  flush();
  for (PhysicsEntry* ep : bodies()) {
    PhysicsEntry& e = *ep;
    if (!e.rigid || !e.body) continue;
    if (e.body->isKinematic != e.kinematic) {
      teardown(e);
      build(e);
      if (!e.rigid) continue;
    }
    syncBody(e);
    RigidBody& b = *e.body;
    if (!e.kinematic && b.force_ != Vec3(0.0f)) e.rigid->applyCentralForce(toBt(b.force_));
    b.force_ = Vec3(0.0f);
    e.stepStart = e.rigid->getWorldTransform() * e.sweepOffset;
  }
  // One internal step of exactly dt: Bullet clears its forces after it, ours are spent.
  world_->stepSimulation(dt, 0, dt);
  ++steps_;
  writeBack();
  detect();
  dispatch();
}

void PhysicsWorld::writeBack() {
  for (PhysicsEntry* ep : bodies()) {
    PhysicsEntry& e = *ep;
    if (!e.rigid || e.kinematic) continue;
    const btTransform& t = e.rigid->getWorldTransform();
    writingBack_ = e.object;
    e.object->setPosition(toSw(t.getOrigin()));
    e.object->setRotation(toSw(t.getRotation()));
    writingBack_ = nullptr;
  }
}

void PhysicsWorld::detect() {
  tracker_.beginStep();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const PhysicsPart* a = partOf(m->getBody0());
    const PhysicsPart* b = partOf(m->getBody1());
    if (!a || !b) continue;
    const bool trigger = a->trigger || b->trigger;
    bool touching = false, near = false;
    for (int p = 0; p < points && !touching; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      // A contact the solver resolved before it closed (continuous collision) never
      // penetrates, but it pushed: that is a touch too.
      touching = pt.getDistance() < 0 || (!trigger && pt.getAppliedImpulse() > 0);
      near = near || (!trigger && pt.getDistance() < kContactHoldDistance);
    }
    if (touching)
      tracker_.observe(*a, *b, true, 1.0f);
    else if (near)
      tracker_.observeNear(*a, *b);
  }
  for (PhysicsEntry* ep : bodies()) {
    PhysicsEntry& e = *ep;
    if (!e.rigid || e.kinematic || !e.body || !e.body->continuousCollision || e.sweepRadius <= 0)
      continue;
    if (e.parts.empty()) continue;
    const btVector3 to = e.rigid->getWorldTransform() * e.sweepOffset;
    if ((to - e.stepStart).length2() < 1e-10f) continue;
    btSphereShape sphere(e.sweepRadius);
    SweepCollector sweep;
    sweep.self = e.rigid.get();
    sweep.selfPart = &e.parts.front();
    sweep.tracker = &tracker_;
    sweep.m_collisionFilterGroup = kDynamicGroup;
    sweep.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    const btVector3 reach(e.sweepRadius + kSweepPad, e.sweepRadius + kSweepPad,
                          e.sweepRadius + kSweepPad);
    btVector3 lo = e.stepStart, hi = e.stepStart;
    lo.setMin(to);
    hi.setMax(to);
    if (!tracker_.firstTouchSeen(*sweep.selfPart) &&
        !sweepMayMeet(sweepCandidates_, sweep, lo - reach, hi + reach))
      continue;
    btTransform from, end;
    from.setIdentity();
    end.setIdentity();
    from.setOrigin(e.stepStart);
    end.setOrigin(to);
    world_->convexSweepTest(&sphere, from, end, sweep);
  }
  tracker_.endStep();
}

void PhysicsWorld::dispatch() {
  // Steps may build and remove entries: dispatch from a copy of the events.
  dispatching_.assign(tracker_.events().begin(), tracker_.events().end());
  Trace& trace = runtime_.trace();
  for (const auto& ev : dispatching_) {
    SceneObject* a = ev.first;
    SceneObject* b = ev.second;
    if (!alive(a) || !alive(b)) continue;
    if (trace.enabled())
      trace.record(ev.trigger ? "trigger" : "contact",
                   {{"object", a->name()}, {"other", b->name()}});
    if (ev.trigger)
      runtime_.dispatchTrigger(*a, *b);
    else
      runtime_.dispatchContact(*a, *b);
    if (!alive(a) || !alive(b)) continue;
    if (ev.trigger)
      runtime_.dispatchTrigger(*b, *a);
    else
      runtime_.dispatchContact(*b, *a);
  }
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                bool hitTriggers) {
  flush();
  const float len = glm::length(ray.direction);
  if (!(len > 0) || !std::isfinite(len) || !(maxDistance > 0)) return std::nullopt;
  const float reach = std::min(maxDistance, kMaxRayDistance);
  const Vec3 dir = ray.direction / len;
  const btVector3 from = toBt(ray.origin);
  const btVector3 to = toBt(ray.origin + dir * reach);
  NearestRay cb(from, to);
  cb.hitTriggers = hitTriggers;
  world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  const PhysicsPart* part = partOf(cb.m_collisionObject);
  if (!part) return std::nullopt;
  RaycastHit hit;
  hit.object = part->entry->object;
  hit.collider = part->collider;
  hit.point = toSw(cb.m_hitPointWorld);
  const btVector3 n = cb.m_hitNormalWorld;
  hit.normal = n.length2() > 0 ? toSw(n.normalized()) : -dir;
  hit.distance = float(cb.m_closestHitFraction) * reach;
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::raycastFromCamera(const Camera& camera, Vec2 screenPoint,
                                                          float maxDistance, bool hitTriggers) {
  return raycast(camera.screenPointToRay(screenPoint, runtime_.screenSize()), maxDistance,
                 hitTriggers);
}

}  // namespace sw

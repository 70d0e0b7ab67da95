#pragma once
// Bullet's dynamics world with continuous collision by motion clamping only (internal to the
// physics module). Bullet's predictive contacts resolve a fast impact before it closes, and
// with that they eat most of the bounce: a ball of bounciness 0.9 dropped from 2 m came back
// to 0.3 m. Clamping stops a fast body where its sweep first meets a solid, and the next
// step's ordinary contact bounces it with its full restitution.

#include <btBulletDynamicsCommon.h>

namespace sw {

class ClampingDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override {}
};

}  // namespace sw

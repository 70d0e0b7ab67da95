// One fixed physics step of a free-kick scene: a ball in flight, or lying on the ground as it
// does for most of a session (waiting for the kick, after a miss, under the game-over popup),
// among forty static colliders (ground, goal frame, net strips, boards) and ten trigger volumes
// (targets, goal, misses).

#include <benchmark/benchmark.h>

#include "platform/core/runtime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/cylinder_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace {

using sw::Vec3;

void buildPitch(sw::Scene& s) {
  auto box = [&](const std::string& name, Vec3 at, Vec3 size, bool trigger) {
    auto& o = s.create(name);
    o.setPosition(at);
    o.add<sw::BoxCollider>(size).isTrigger = trigger;
  };
  int statics = 0;
  box("ground", {0, -0.5f, 10}, {80, 1, 80}, false), ++statics;
  for (float x : {-3.66f, 3.66f}) {
    auto& post = s.create("Cylinder001");
    post.setPosition({x, 1.22f, 20});
    post.add<sw::CylinderCollider>(0.06f, 2.44f, 1);
    ++statics;
  }
  auto& bar = s.create("velk");
  bar.setPosition({0, 2.44f, 20});
  bar.add<sw::CylinderCollider>(0.06f, 7.32f, 0);
  ++statics;
  for (int i = 0; statics < 30; ++i, ++statics)
    box("net" + std::to_string(i), {-3.6f + i * 0.28f, 1.22f, 21.5f}, {0.02f, 2.44f, 0.02f}, false);
  for (int i = 0; statics < 40; ++i, ++statics)
    box("board" + std::to_string(i), {-12.0f + i * 2.6f, 0.5f, 26}, {2.5f, 1, 0.1f}, false);
  box("Goal", {0, 1.22f, 20.5f}, {7.2f, 2.4f, 0.5f}, true);
  box("TargetLarge", {-2, 1.5f, 19.8f}, {1.2f, 1.2f, 0.02f}, true);
  box("TargetMedium", {1.5f, 1, 19.8f}, {0.8f, 0.8f, 0.02f}, true);
  box("TargetSmall", {2.6f, 2, 19.8f}, {0.5f, 0.5f, 0.02f}, true);
  box("TargetClock", {0, 2, 19.8f}, {0.6f, 0.6f, 0.02f}, true);
  box("Plus_ten", {-1, 0.6f, 19.8f}, {0.6f, 0.6f, 0.02f}, true);
  for (int i = 0; i < 4; ++i) box("miss", {-10.0f + i * 6.6f, 3, 24}, {6.5f, 6, 0.1f}, true);

  auto& ball = s.create("ball");
  ball.add<sw::RigidBody>().mass = 0.43f;
  ball.add<sw::SphereCollider>(0.11f).material.bounciness = 0.6f;
}

// The pitch loaded in a runtime of its own, with the physics module only.
struct Pitch {
  sw::Runtime runtime;
  sw::PhysicsWorld& physics;
  sw::SceneObject* ball = nullptr;
  Pitch() : physics(runtime.addModule<sw::PhysicsWorld>(runtime)) {
    runtime.log().setEcho(false);
    runtime.registerScene("Pitch", buildPitch);
    runtime.loadScene("Pitch");
    runtime.frame(0);
    ball = runtime.scene()->find("ball");
  }
  void step() { physics.fixedStep(sw::GameTime::kFixedStep); }
};

void BM_FixedStepBallInFlight(benchmark::State& state) {
  Pitch pitch;
  sw::SceneObject& ball = *pitch.ball;
  auto& body = *ball.get<sw::RigidBody>();
  auto kick = [&] {
    ball.setPosition({0.3f, 0.11f, 0});
    body.setVelocity({1.5f, 7, 28});
  };
  kick();
  int stepsInFlight = 0;
  for (auto _ : state) {
    // Each shot flies for about a second; then the ball is put back and kicked again.
    if (++stepsInFlight == 50) {
      kick();
      stepsInFlight = 0;
    }
    pitch.step();
  }
  benchmark::DoNotOptimize(ball.position());
}
BENCHMARK(BM_FixedStepBallInFlight);

void BM_FixedStepBallAtRest(benchmark::State& state) {
  Pitch pitch;
  pitch.ball->setPosition({0.3f, 0.11f, 0});
  // Settled on the ground before the timing starts.
  for (int i = 0; i < 100; ++i) pitch.step();
  for (auto _ : state) pitch.step();
  benchmark::DoNotOptimize(pitch.ball->position());
}
BENCHMARK(BM_FixedStepBallAtRest);

}  // namespace

BENCHMARK_MAIN();

// The same scene and inputs give bit-identical positions, run after run.

#include <gtest/gtest.h>

#include <cstring>

#include "physics_fixture.h"
#include "platform/physics/cylinder_collider.h"

namespace {

using sw::Vec3;

// A kicked ball with a late sideways push that bounces off the ground and a post, among a
// few other bodies; the path of every body, frame by frame, at an uneven frame rate.
std::vector<Vec3> play() {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {60, 1, 60});
    auto& post = s.create("Cylinder001");
    post.setPosition({0.6f, 1.22f, 18});
    post.add<sw::CylinderCollider>(0.06f, 2.44f, 1);
    auto& ball = makeBall(s, h, {0.3f, 0.11f, 0});
    ball.get<sw::SphereCollider>()->material.bounciness = 0.6f;
    ball.get<sw::RigidBody>()->linearDrag = 0.1f;
    for (int i = 0; i < 4; ++i) {
      auto& c = s.create("crate" + std::to_string(i));
      c.setPosition({-1.0f + i * 0.7f, 0.5f + i * 0.6f, 6});
      c.setRotation(sw::eulerDegrees(10.0f * i, 20.0f * i, 0));
      c.add<sw::RigidBody>().mass = 2;
      c.add<sw::BoxCollider>(Vec3(0.5f));
    }
  });
  w.body("ball").addForce(Vec3(0.4f, 6.0f, 17.5f) * 400.0f * 0.02f);
  std::vector<Vec3> path;
  for (int frame = 0; frame < 240; ++frame) {
    if (frame == 12) w.body("ball").addForce({-44, 0, 0});
    w.step(frame % 3 == 0 ? 1.0f / 30 : 1.0f / 75);
    for (auto& o : w.scene().objects()) path.push_back(o->position());
  }
  return path;
}

TEST(Determinism, TwoRunsGiveBitIdenticalPositions) {
  const std::vector<Vec3> a = play();
  const std::vector<Vec3> b = play();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)), 0);
  // And the shot went somewhere, so the comparison means something.
  EXPECT_GT(glm::length(a.back() - a[1]), 1.0f);
}

}  // namespace

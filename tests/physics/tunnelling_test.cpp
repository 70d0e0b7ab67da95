// No tunnelling: a 0.11 m ball at kick speeds (up to 60 m/s, 1.2 m per step) never crosses a
// thin trigger volume, a goal post, the crossbar or the net unseen, whatever the phase of the
// step at which it arrives.

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/cylinder_collider.h"

namespace {

using sw::Vec3;

enum class Obstacle { Trigger2cm, Trigger5cm, Post, Crossbar, NetPanel, NetStrips };

struct Shot {
  Obstacle obstacle;
  float speed;  // m/s along +z
  float aside;  // ball's x offset from the obstacle's axis
  float phase;  // fraction of one step's travel added to the run-up
};

const char* name(Obstacle o) {
  switch (o) {
    case Obstacle::Trigger2cm:
      return "Trigger2cm";
    case Obstacle::Trigger5cm:
      return "Trigger5cm";
    case Obstacle::Post:
      return "Post";
    case Obstacle::Crossbar:
      return "Crossbar";
    case Obstacle::NetPanel:
      return "NetPanel";
    case Obstacle::NetStrips:
      return "NetStrips";
  }
  return "?";
}

bool isTrigger(Obstacle o) {
  return o == Obstacle::Trigger2cm || o == Obstacle::Trigger5cm;
}

constexpr float kObstacleZ = 10.0f;

void buildObstacle(sw::Scene& s, Heard& h, Obstacle o) {
  switch (o) {
    case Obstacle::Trigger2cm:
      makeBox(s, h, "target", {0, 1, kObstacleZ}, {3, 2, 0.02f}, true);
      break;
    case Obstacle::Trigger5cm:
      makeBox(s, h, "target", {0, 1, kObstacleZ}, {3, 2, 0.05f}, true);
      break;
    case Obstacle::Post: {
      auto& post = s.create("target");
      post.setPosition({0, 1, kObstacleZ});
      post.add<sw::CylinderCollider>(0.06f, 2.44f, 1);
      post.add<Listener>().heard = &h;
      break;
    }
    case Obstacle::Crossbar: {
      auto& bar = s.create("target");
      bar.setPosition({0, 1, kObstacleZ});
      bar.add<sw::CylinderCollider>(0.06f, 7.32f, 0);
      bar.add<Listener>().heard = &h;
      break;
    }
    case Obstacle::NetPanel:
      makeBox(s, h, "target", {0, 1, kObstacleZ}, {3, 2, 0.01f});
      break;
    case Obstacle::NetStrips: {
      // Mesh strings 1 cm thick, 10 cm apart: the ball (22 cm) fits through no hole.
      auto& net = s.create("target");
      net.setPosition({0, 1, kObstacleZ});
      for (int i = -10; i <= 10; ++i)
        net.add<sw::BoxCollider>(Vec3(0.01f, 2, 0.01f), Vec3(i * 0.1f, 0, 0));
      net.add<Listener>().heard = &h;
      break;
    }
  }
}

class Tunnelling : public testing::TestWithParam<Shot> {};

TEST_P(Tunnelling, ShotIsSeen) {
  const Shot shot = GetParam();
  const bool crossbar = shot.obstacle == Obstacle::Crossbar;
  PhysicsScene w([&](sw::Scene& s, Heard& h) {
    buildObstacle(s, h, shot.obstacle);
    const float runUp = 3.0f + shot.phase * shot.speed * 0.02f;
    // At the crossbar, the offset is vertical.
    const Vec3 at = crossbar ? Vec3(0, 1 + shot.aside, kObstacleZ - runUp)
                             : Vec3(shot.aside, 1, kObstacleZ - runUp);
    auto& ball = makeBall(s, h, at);
    ball.get<sw::RigidBody>()->useGravity = false;
    ball.get<sw::RigidBody>()->setVelocity({0, 0, shot.speed});
  });
  w.steps(40);
  const Vec3 v = w.body("ball").velocity();
  const float z = w.object("ball").position().z;
  if (isTrigger(shot.obstacle)) {
    EXPECT_EQ(w.heard.count("ball>trigger>target"), 1);
    EXPECT_EQ(w.heard.count("target>trigger>ball"), 1);
    EXPECT_FLOAT_EQ(v.z, shot.speed);  // passes through, untouched
    EXPECT_GT(z, kObstacleZ);
  } else {
    EXPECT_EQ(w.heard.count("ball>contact>target"), 1);
    EXPECT_EQ(w.heard.count("target>contact>ball"), 1);
    if (shot.aside == 0.0f) {
      // Head on: stopped or sent back, never through.
      EXPECT_LT(z, kObstacleZ);
      EXPECT_LT(v.z, 0.5f * shot.speed);
    } else {
      // A glancing hit: deflected sideways.
      EXPECT_GT(std::abs(crossbar ? v.y : v.x), 0.05f);
    }
  }
}

std::vector<Shot> shots() {
  std::vector<Shot> out;
  for (Obstacle o : {Obstacle::Trigger2cm, Obstacle::Trigger5cm, Obstacle::Post, Obstacle::Crossbar,
                     Obstacle::NetPanel, Obstacle::NetStrips})
    for (float speed : {15.0f, 30.0f, 45.0f, 60.0f})
      for (float phase : {0.0f, 0.37f, 0.71f}) {
        out.push_back({o, speed, 0.0f, phase});
        if (o == Obstacle::Post || o == Obstacle::Crossbar) out.push_back({o, speed, 0.15f, phase});
      }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Shots, Tunnelling, testing::ValuesIn(shots()), [](const auto& info) {
  const Shot& s = info.param;
  return std::string(name(s.obstacle)) + "_" + std::to_string(int(s.speed)) + "ms_aside" +
         std::to_string(int(s.aside * 100)) + "cm_phase" + std::to_string(int(s.phase * 100));
});

}  // namespace

// Contact and trigger enters: once per touch or entry, on both sides, in path order, and safe
// to act on from inside the step.

#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"

namespace {

using sw::Vec3;

TEST(Triggers, EnterFiresOncePerEntryOnBothSides) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "Goal", {0, 1, 5}, {4, 2, 1}, true);
    auto& ball = makeBall(s, h, {0, 1, 0});
    ball.get<sw::RigidBody>()->useGravity = false;
    ball.get<sw::RigidBody>()->setVelocity({0, 0, 2});  // half a second inside the volume
  });
  w.steps(200);  // through it, 4 s
  EXPECT_EQ(w.heard.lines, (std::vector<std::string>{"ball>trigger>Goal", "Goal>trigger>ball"}));
  // A trigger does not push.
  EXPECT_FLOAT_EQ(w.body("ball").velocity().z, 2.0f);
  EXPECT_GT(w.object("ball").position().z, 7.0f);
  // Back through it: a second entry.
  w.body("ball").setVelocity({0, 0, -2});
  w.steps(200);
  EXPECT_EQ(w.heard.count("ball>trigger>Goal"), 2);
  EXPECT_EQ(w.heard.count("Goal>trigger>ball"), 2);
}

TEST(Triggers, BallRestingInsideAVolumeEntersOnce) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
    makeBox(s, h, "miss", {0, 0.5f, 0}, {4, 1, 4}, true);
    makeBall(s, h, {0, 2, 0});
  });
  w.steps(300);
  EXPECT_EQ(w.heard.count("ball>trigger>miss"), 1);
  EXPECT_EQ(w.heard.count("ball>contact>ground"), 1);
}

TEST(Contacts, EnterFiresOncePerTouchOnBothSides) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
    makeBall(s, h, {0, 1, 0});
  });
  w.steps(200);  // lands, settles, rests for seconds
  EXPECT_EQ(w.heard.lines,
            (std::vector<std::string>{"ball>contact>ground", "ground>contact>ball"}));
  EXPECT_NEAR(w.object("ball").position().y, 0.11f, 0.01f);
  // Up and down again: a new touch.
  w.body("ball").setVelocity({0, 4, 0});
  w.steps(200);
  EXPECT_EQ(w.heard.count("ball>contact>ground"), 2);
  EXPECT_EQ(w.heard.count("ground>contact>ball"), 2);
}

TEST(Contacts, RollingIsOneTouch) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {40, 1, 40});
    auto& ball = makeBall(s, h, {0, 0.11f, 0});
    ball.get<sw::RigidBody>()->setVelocity({0.5f, 0, 3.0f});
    ball.get<sw::RigidBody>()->setAngularVelocity({3.0f / 0.11f, 0, 0});
  });
  w.steps(200);
  EXPECT_GT(w.object("ball").position().z, 5.0f);
  EXPECT_EQ(w.heard.count("ball>contact>ground"), 1);
}

TEST(Contacts, TwoBodiesHearEachOther) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    auto& a = makeBall(s, h, {0, 1, 0}, "a");
    a.get<sw::RigidBody>()->useGravity = false;
    a.get<sw::RigidBody>()->setVelocity({0, 0, 3});
    makeBall(s, h, {0, 1, 1}, "b").get<sw::RigidBody>()->useGravity = false;
  });
  w.steps(50);
  EXPECT_EQ(w.heard.count("a>contact>b"), 1);
  EXPECT_EQ(w.heard.count("b>contact>a"), 1);
  EXPECT_GT(w.body("b").velocity().z, 1.0f);  // pushed
}

// Highest point the ball reaches after its first bounce, dropped from 2 m onto dead ground.
float reboundHeight(float ballBounciness, float groundBounciness, bool setLive) {
  PhysicsScene w([&](sw::Scene& s, Heard& h) {
    auto& ground = makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
    ground.get<sw::BoxCollider>()->material.bounciness = groundBounciness;
    auto& ball = makeBall(s, h, {0, 2.11f, 0});
    if (!setLive) ball.get<sw::SphereCollider>()->material.bounciness = ballBounciness;
  });
  // Part of the ball's setup at creation, as the game's ball does it.
  if (setLive) w.object("ball").get<sw::Collider>()->setBounciness(ballBounciness);
  bool bounced = false;
  float best = 0;
  for (int i = 0; i < 300; ++i) {
    w.step();
    const float vy = w.body("ball").velocity().y;
    if (!bounced && !w.heard.lines.empty()) bounced = true;
    if (bounced && vy > 0) best = std::max(best, w.object("ball").position().y - 0.11f);
    if (bounced && vy < 0 && best > 0) break;
  }
  return best;
}

TEST(Materials, BouncinessChangesTheRebound) {
  const float none = reboundHeight(0.0f, 0.0f, false);
  const float half = reboundHeight(0.5f, 0.0f, false);
  const float lively = reboundHeight(0.9f, 0.0f, false);
  EXPECT_LT(none, 0.02f);
  // Rebound height goes with the square of the bounciness: 2 m * 0.25, 2 m * 0.81.
  EXPECT_NEAR(half, 0.5f, 0.15f);
  EXPECT_NEAR(lively, 1.62f, 0.25f);
  // Set on the live collider at run time, it acts the same.
  EXPECT_NEAR(reboundHeight(0.9f, 0.0f, true), lively, 0.02f);
  // The livelier of the two surfaces decides.
  EXPECT_NEAR(reboundHeight(0.0f, 0.9f, false), lively, 0.02f);
}

TEST(Events, OrderFollowsThePathWithinAStep) {
  // Two thin volumes 0.3 m apart, crossed within one 1.2 m step, built in the opposite order.
  for (float dir : {1.0f, -1.0f}) {
    PhysicsScene w([&](sw::Scene& s, Heard& h) {
      makeBox(s, h, "far", {0, 1, 5.3f}, {2, 2, 0.02f}, true);
      makeBox(s, h, "near", {0, 1, 5.0f}, {2, 2, 0.02f}, true);
      auto& ball = makeBall(s, h, {0, 1, dir > 0 ? 4.5f : 5.8f});
      ball.get<sw::RigidBody>()->useGravity = false;
      ball.get<sw::RigidBody>()->setVelocity({0, 0, 60 * dir});
    });
    w.step();
    const std::vector<std::string> forward{"ball>trigger>near", "near>trigger>ball",
                                           "ball>trigger>far", "far>trigger>ball"};
    const std::vector<std::string> backward{"ball>trigger>far", "far>trigger>ball",
                                            "ball>trigger>near", "near>trigger>ball"};
    EXPECT_EQ(w.heard.lines, dir > 0 ? forward : backward) << "direction " << dir;
  }
}

TEST(Events, AVolumeTheBallOnlyGrazesWithinAStepIsEntered) {
  // A thin volume crossed in one 1.2 m step by a ball whose centre passes beside it: only the
  // ball's edge (0.11 m) goes through the volume, and only along the step, never at its ends.
  struct Pass {
    float centreX;  // the volume ends at x = 1
    bool entered;
  };
  for (const Pass pass : {Pass{1.08f, true}, Pass{0.95f, true}, Pass{1.16f, false}}) {
    PhysicsScene w([&](sw::Scene& s, Heard& h) {
      makeBox(s, h, "edge", {0, 1, 5.0f}, {2, 2, 0.02f}, true);
      auto& ball = makeBall(s, h, {pass.centreX, 1, 4.5f});
      ball.get<sw::RigidBody>()->useGravity = false;
      ball.get<sw::RigidBody>()->setVelocity({0, 0, 60});
    });
    w.step();
    w.step();
    EXPECT_EQ(w.heard.count("ball>trigger>edge"), pass.entered ? 1 : 0) << "x " << pass.centreX;
    EXPECT_GT(w.object("ball").position().z, 5.2f);
  }
}

TEST(Events, NoneWhileTimeStandsStill) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
    makeBox(s, h, "Goal", {0, 0.5f, 0}, {2, 1, 2}, true);
    makeBall(s, h, {0, 2, 0});
  });
  w.steps(10);
  const Vec3 at = w.object("ball").position();
  w.runtime.setTimeScale(0);
  w.steps(200);
  EXPECT_TRUE(w.heard.lines.empty());
  EXPECT_EQ(w.object("ball").position(), at);
  w.runtime.setTimeScale(1);
  w.steps(100);
  EXPECT_EQ(w.heard.count("ball>trigger>Goal"), 1);
  EXPECT_EQ(w.heard.count("ball>contact>ground"), 1);
}

TEST(Events, DestroyingItselfInsideItsOwnContactStep) {
  // "contact": the ball destroys itself when it touches the ground. "trigger": it does so on
  // entering a thin volume just above the ground, in the same step as it touches the ground.
  for (const std::string when : {"contact", "trigger"}) {
    PhysicsScene w([&](sw::Scene& s, Heard& h) {
      makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
      if (when == "trigger") makeBox(s, h, "volume", {0, 0.05f, 0}, {2, 0.1f, 2}, true);
      auto& ball = makeBall(s, h, {0, 0.4f, 0});
      ball.get<sw::RigidBody>()->setVelocity({0, -20, 0});
      ball.get<Listener>()->act = [when](Listener& self, sw::SceneObject&, bool trigger) {
        if (trigger == (when == "trigger")) self.scene().destroy(self.object());
      };
    });
    const int before = w.physics.objectCount();
    w.steps(3);
    SCOPED_TRACE(when);
    const std::string first = when == "trigger" ? "ball>trigger>volume" : "ball>contact>ground";
    // The ball heard its step once; nobody hears a ball that is gone, and it left the world.
    EXPECT_EQ(w.heard.lines, std::vector<std::string>{first});
    EXPECT_EQ(w.physics.objectCount(), before - 1);
    EXPECT_EQ(w.scene().find("ball"), nullptr);
    w.steps(20);
    EXPECT_EQ(w.heard.lines.size(), 1u);
  }
}

TEST(Events, StepsMayCloneMoveAndChangeVelocities) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "velk", {0, 1, 5}, {4, 2, 0.2f});
    auto& t = s.createTemplate("popup");
    t.setPosition({0, 10, 0});
    t.add<sw::SphereCollider>(0.2f);
    auto& ball = makeBall(s, h, {0, 1, 0});
    ball.get<sw::RigidBody>()->useGravity = false;
    ball.get<sw::RigidBody>()->setVelocity({0, 0, 12});
    ball.get<Listener>()->act = [](Listener& self, sw::SceneObject& other, bool) {
      if (other.name() != "velk") return;
      auto& rb = *self.object().get<sw::RigidBody>();
      rb.setVelocity(rb.velocity() / 6.0f);
      self.scene().clone(*self.scene().findTemplate("popup"));
      other.setPosition(other.position() + Vec3(0, 0, 3));
    };
  });
  w.steps(60);
  ASSERT_EQ(w.heard.count("ball>contact>velk"), 1);
  EXPECT_EQ(w.heard.count("velk>contact>ball"), 1);
  EXPECT_NEAR(w.object("velk").position().z, 8.0f, 1e-5f);
  EXPECT_NE(w.scene().find("popup"), nullptr);
  // The popup joined the world: a ray from above meets it.
  auto hit = w.physics.raycast({{0, 20, 0}, {0, -1, 0}}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "popup");
  // Slowed to a sixth and bounced back, well below the speed it came with.
  EXPECT_LT(glm::length(w.body("ball").velocity()), 2.5f);
}

TEST(Events, TraceRecordsEachEnterOnce) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
    makeBall(s, h, {0, 1, 0});
  });
  w.steps(100);
  int contacts = 0;
  for (auto& r : w.runtime.trace().records())
    if (r["kind"] == "contact") {
      ++contacts;
      EXPECT_EQ(r["object"], "ball");
      EXPECT_EQ(r["other"], "ground");
    }
  EXPECT_EQ(contacts, 1);
}

}  // namespace

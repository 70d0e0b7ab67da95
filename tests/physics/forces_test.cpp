// Plain forces act for exactly one fixed step, whatever the frame rate; settings of a body.

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace {

// A ball floating in empty space: only our forces move it.
PhysicsScene floatingBall() {
  // Returned as a temporary, so it is built directly in the caller's variable. That matters: the
  // fixture's scene callback holds its `this`, and each Listener holds the address of its `heard`.
  // A named local that was moved out would leave both pointing at a dead object.
  return PhysicsScene([](sw::Scene& s, Heard& h) {
    makeBall(s, h, {0, 5, 0}).get<sw::RigidBody>()->useGravity = false;
  });
}

// Adds a force from its fixed step, as a behaviour pushing every step would.
class Pusher : public sw::BehaviourOf<Pusher> {
 public:
  sw::Vec3 force{0.0f};
  // Counts every fixed step, pushed or not, so a test can tell how many pushes went in.
  int steps = 0;
  void fixedUpdate() override {
    if (force != sw::Vec3(0.0f)) object().get<sw::RigidBody>()->addForce(force);
    ++steps;
  }
};

struct FrameRate {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  float frameSeconds;
};

class OneForceAtFrameRate : public testing::TestWithParam<FrameRate> {};

TEST_P(OneForceAtFrameRate, ChangesVelocityByForceTimesStepOverMass) {
  PhysicsScene w = floatingBall();
  auto& rb = w.body("ball");
  rb.addForce({43.0f, 0, -21.5f});
  // Long enough for several steps at every rate, one frame of 1/3 s included.
  for (float t = 0; t < 0.5f; t += GetParam().frameSeconds) w.step(GetParam().frameSeconds);
  // At least two steps must have run, or a force that wrongly stayed on for later steps would go
  // unnoticed. The exact count depends on the frame rate.
  ASSERT_GE(w.physics.stepCount(), 2);
  EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);  // 43 N * 0.02 s / 0.43 kg
  EXPECT_NEAR(rb.velocity().z, -1.0f, 1e-5f);
  EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
  // The step that used the force also cleared it.
  EXPECT_EQ(rb.pendingForce(), sw::Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Rates, OneForceAtFrameRate,
                         testing::Values(FrameRate{"fps144", 1.0f / 144},
                                         FrameRate{"fps60", 1.0f / 60}, FrameRate{"fps50", 0.02f},
                                         FrameRate{"fps30", 1.0f / 30}, FrameRate{"fps10", 0.1f},
                                         FrameRate{"stall", 1.0f / 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The forces are summed before the step: x is 43 + 43 - 21.5 = 64.5 N, and 64.5 * 0.02 / 0.43 = 3
// m/s; y is 86 * 0.02 / 0.43 = 4 m/s. Five more steps must add nothing.
TEST(Forces, AddedBeforeOneStepAddUp) {
  PhysicsScene w = floatingBall();
  auto& rb = w.body("ball");
  rb.addForce({43.0f, 0, 0});
  rb.addForce({43.0f, 0, 0});
  rb.addForce({-21.5f, 86.0f, 0});
  w.step(0.02f);
  EXPECT_EQ(w.physics.stepCount(), 1);
  EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-5f);
  EXPECT_NEAR(rb.velocity().y, 4.0f, 1e-5f);
  w.steps(5);
  EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-5f);
}

TEST(Forces, AddedInFixedUpdateActOnThatStep) {
  PhysicsScene w = floatingBall();
  auto& pusher = w.object("ball").add<Pusher>();
  pusher.force = {0, 0, 4.3f};
  w.step(0.1f);  // five steps, each with its own push
  EXPECT_EQ(pusher.steps, 5);
  // Each push adds 4.3 * 0.02 / 0.43 = 0.2 m/s, 1 m/s in all. Pushes that took effect one step
  // late would give only 0.8.
  EXPECT_NEAR(w.body("ball").velocity().z, 5 * 4.3f * 0.02f / 0.43f, 1e-5f);
}

// Frames at time scale 0 run no fixed step, so the force stays pending through them. Once time
// runs again it acts on one of the three steps, for 2 m/s and not 6.
TEST(Forces, WaitWhileTimeStandsStill) {
  PhysicsScene w = floatingBall();
  auto& rb = w.body("ball");
  w.runtime.setTimeScale(0);
  rb.addForce({0, 43.0f, 0});
  w.steps(10);
  EXPECT_EQ(w.physics.stepCount(), 0);
  EXPECT_EQ(rb.velocity(), sw::Vec3(0.0f));
  w.runtime.setTimeScale(1);
  w.steps(3);
  EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-5f);
}

// A force added while the ball is inactive is dropped, not stored. Had it been kept, the ball
// would move at 2 m/s after coming back.
TEST(Forces, BodiesOutOfTheWorldIgnoreThem) {
  PhysicsScene w = floatingBall();
  auto& ball = w.object("ball");
  ball.setActive(false);
  w.body("ball").addForce({0, 43.0f, 0});
  w.steps(3);
  ball.setActive(true);
  w.steps(3);
  EXPECT_EQ(w.body("ball").velocity(), sw::Vec3(0.0f));
}

TEST(Forces, GravityAndDrag) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBall(s, h, {0, 50, 0}, "falling");
    auto& dragged = makeBall(s, h, {10, 50, 0}, "dragged");
    dragged.get<sw::RigidBody>()->useGravity = false;
    dragged.get<sw::RigidBody>()->linearDrag = 2.0f;
    dragged.get<sw::RigidBody>()->setVelocity({10, 0, 0});
  });
  w.steps(50);
  // Fifty steps of 0.02 s make one second of fall.
  EXPECT_NEAR(w.body("falling").velocity().y, -9.81f, 1e-3f);
  // Each step keeps 1 - 2 * 0.02 of the speed.
  EXPECT_NEAR(w.body("dragged").velocity().x, 10.0f * std::pow(0.96f, 50.0f), 1e-3f);
  // Settings are fields: switching gravity off stops the fall from the next step on.
  w.body("falling").useGravity = false;
  const float vy = w.body("falling").velocity().y;
  w.steps(5);
  EXPECT_FLOAT_EQ(w.body("falling").velocity().y, vy);
}

// The push would give a dynamic ball about 46 m/s, so exact equality shows that neither it nor
// gravity moved this one at all.
TEST(Forces, KinematicBodiesIgnoreForcesAndGravity) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBall(s, h, {0, 5, 0}).get<sw::RigidBody>()->isKinematic = true;
  });
  w.body("ball").addForce({0, 1000, 0});
  w.steps(10);
  EXPECT_EQ(w.object("ball").position(), sw::Vec3(0, 5, 0));
}

TEST(Forces, FreezeRotationKeepsTheBodyUpright) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& frozen = makeBall(s, h, {0, 0.5f, 0}, "frozen");
    frozen.get<sw::RigidBody>()->freezeRotation = true;
    frozen.get<sw::RigidBody>()->setVelocity({5, 0, 0});
    auto& free = makeBall(s, h, {0, 0.5f, 5}, "free");
    free.get<sw::RigidBody>()->setVelocity({5, 0, 0});
  });
  // Spin is asked for outright, on top of what ground friction would cause; both must come to
  // nothing.
  w.body("frozen").setAngularVelocity({0, 0, 20});
  w.steps(60);
  EXPECT_EQ(w.body("frozen").angularVelocity(), sw::Vec3(0.0f));
  // The dot product of two unit quaternions is the cosine of half the angle between them. Its
  // absolute value is taken because q and -q are the same rotation. Below 0.99 means a turn of
  // more than about 16 degrees.
  EXPECT_NEAR(glm::abs(glm::dot(w.object("frozen").rotation(), sw::identityRotation())), 1.0f,
              1e-6f);
  // A rolling ball turns.
  EXPECT_LT(glm::abs(glm::dot(w.object("free").rotation(), sw::identityRotation())), 0.99f);
}

}  // namespace

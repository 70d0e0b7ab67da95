// Objects entering and leaving the world: activation, destruction, clones, teleports, and
// static colliders following their objects.

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace {

using sw::Vec3;

// The ground's top face is at y = 0 (-0.5 plus half of 1), so a ball centred at its radius, 0.11,
// starts just touching it.
PhysicsScene ballOnGround() {
  return PhysicsScene([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
    makeBall(s, h, {0, 0.11f, 0});
  });
}

TEST(Lifecycle, InactiveObjectsLeaveAtOnceAndComeBackWhereTheyAre) {
  PhysicsScene w = ballOnGround();
  w.steps(10);
  EXPECT_EQ(w.physics.objectCount(), 2);
  auto& ball = w.object("ball");
  ball.setActive(false);
  // Checked before any step runs: deactivation takes the ball out during the call itself.
  EXPECT_EQ(w.physics.objectCount(), 1);
  EXPECT_FALSE(w.body("ball").inWorld());
  ball.setPosition({3, 2, 0});
  w.steps(20);
  EXPECT_EQ(ball.position(), Vec3(3, 2, 0));  // out of the world, nothing moves it
  ball.setActive(true);
  w.steps(1);
  EXPECT_TRUE(w.body("ball").inWorld());
  EXPECT_NEAR(ball.position().x, 3.0f, 1e-4f);
  EXPECT_LT(ball.position().y, 2.0f);  // falling from where it was put
  // Two seconds, ample for a fall of under 2 m, which takes about 0.6 s, and for coming to rest.
  w.steps(100);
  EXPECT_NEAR(ball.position().y, 0.11f, 0.01f);
  // It left the ground and came down on it again: a second touch.
  EXPECT_EQ(w.heard.count("ball>contact>ground"), 2);
}

// The collider sits on the child, while only the parent is switched. The second ray is cast
// without a step in between, so the child must have left the world during setActive.
TEST(Lifecycle, AParentsActivationCarriesItsChildren) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    auto& goal = s.create("goalFrame");
    auto& post = makeBox(s, h, "post", {0, 1, 5}, {0.1f, 2, 0.1f});
    post.setParent(&goal);
  });
  EXPECT_TRUE(w.physics.raycast({{0, 1, 0}, {0, 0, 1}}, 10).has_value());
  w.object("goalFrame").setActive(false);
  EXPECT_FALSE(w.physics.raycast({{0, 1, 0}, {0, 0, 1}}, 10).has_value());
}

// Destroying the ground removes its collider at once, and a ball already resting on it has to
// start falling again. In 0.6 s free fall covers about 1.8 m, well past the -0.5 limit.
TEST(Lifecycle, StaticCollidersLeaveAndTheBallFallsThrough) {
  PhysicsScene w = ballOnGround();
  w.steps(10);
  w.scene().destroy(w.object("ground"));
  EXPECT_EQ(w.physics.objectCount(), 1);
  w.steps(30);
  EXPECT_LT(w.object("ball").position().y, -0.5f);
}

TEST(Lifecycle, ClonesJoinAtTheirPoseWithTheirTemplatesSettings) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& t = s.createTemplate("ballTemplate");
    t.setPosition({0, 3, 0});
    auto& rb = t.add<sw::RigidBody>();
    rb.mass = 0.43f;
    rb.useGravity = false;
    rb.setVelocity({0, 0, 1});
    t.add<sw::SphereCollider>(0.11f);
  });
  // The first clone takes its pose from the template, the second is given its own.
  auto& a = w.scene().clone(*w.scene().findTemplate("ballTemplate"));
  auto& b =
      w.scene().clone(*w.scene().findTemplate("ballTemplate"), {5, 3, 0}, sw::identityRotation());
  // The ground and two clones; the template is not counted.
  EXPECT_EQ(w.physics.objectCount(), 3);
  w.steps(50);
  // One second at the template's 1 m/s along z. Height staying at 3 shows that useGravity = false
  // was copied too.
  EXPECT_NEAR(a.position().z, 1.0f, 1e-3f);
  EXPECT_NEAR(a.position().y, 3.0f, 1e-5f);
  EXPECT_NEAR(b.position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(b.position().z, 1.0f, 1e-3f);
  // The template itself is never simulated.
  EXPECT_EQ(w.scene().findTemplate("ballTemplate")->position(), Vec3(0, 3, 0));
}

// Ten steps take the ball to z = 0.4, short of the volume, which spans 4.75 to 5.25. The jump to z
// = 10 must not be swept like ordinary motion, or it would report a trigger. Ten more steps from
// the new place add 0.2 in x and 0.4 in z, which gives the final position.
TEST(Lifecycle, TeleportKeepsTheVelocityAndFiresNothingOnTheWay) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "Goal", {0, 1, 5}, {4, 2, 0.5f}, true);
    auto& ball = makeBall(s, h, {0, 1, 0});
    ball.get<sw::RigidBody>()->useGravity = false;
    ball.get<sw::RigidBody>()->setVelocity({1, 0, 2});
  });
  w.steps(10);
  w.object("ball").setPosition({0, 1, 10});  // over the volume, not through it
  EXPECT_EQ(w.body("ball").velocity(), Vec3(1, 0, 2));
  w.steps(10);
  EXPECT_TRUE(w.heard.lines.empty());
  EXPECT_NEAR(w.object("ball").position().z, 10.4f, 1e-4f);
  EXPECT_NEAR(w.object("ball").position().x, 0.2f, 1e-4f);
}

// The target has no rigid body and the ball stands still, so only the moved transform can bring
// them together. It travels 120 * 2/60 = 4 m, from x = -3 to 1, and overlaps the ball while its
// centre is within 0.5 + 0.11 = 0.61 m. That lasts many steps, yet each side must hear of it once.
TEST(Lifecycle, AStaticTriggerCarriedByItsObjectMeetsTheBall) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "TargetMoving", {-3, 1, 5}, {1, 1, 0.3f}, true);
    makeBall(s, h, {0, 1, 5}).get<sw::RigidBody>()->useGravity = false;
  });
  // A sweeping target, moved by code each frame as its behaviour would.
  for (int i = 0; i < 120; ++i) {
    w.object("TargetMoving").translate({2.0f / 60.0f, 0, 0});
    w.step(1.0f / 60.0f);
  }
  EXPECT_EQ(w.heard.count("ball>trigger>TargetMoving"), 1);
  EXPECT_EQ(w.heard.count("TargetMoving>trigger>ball"), 1);
  // A trigger reports the meeting but does not push.
  EXPECT_EQ(w.body("ball").velocity(), Vec3(0.0f));
}

TEST(Lifecycle, ASolidStaticMovedWithItsParentStopsTheBallWhereItNowStands) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    auto& holder = s.create("holder");
    auto& wall = makeBox(s, h, "wall", {0, 1, 20}, {4, 4, 0.5f});
    wall.setParent(&holder);
    // Set after parenting, so the wall's offset from the holder is exactly this.
    wall.setLocalPosition({0, 1, 20});
    makeBall(s, h, {0, 1, 0}).get<sw::RigidBody>()->useGravity = false;
  });
  w.steps(5);  // the wall's bounds are known where it started
  // Only the holder is moved; the wall's own local position is unchanged. Its collider must still
  // follow, to z = 20 - 15 = 5.
  w.object("holder").setPosition({0, 0, -15});
  w.body("ball").setVelocity({0, 0, 5});
  // Two seconds at 5 m/s would carry the ball to z = 10 if the wall were missing here, and still
  // short of the old place at 20. The expected stop is the near face less the radius, 4.75 - 0.11
  // = 4.64.
  w.steps(100);
  EXPECT_EQ(w.heard.count("ball>contact>wall"), 1);
  // Stopped against the wall's near face (4.75), not at its old place.
  EXPECT_NEAR(w.object("ball").position().z, 4.64f, 0.02f);
}

TEST(Lifecycle, SceneReloadStartsFromScratch) {
  PhysicsScene w = ballOnGround();
  w.steps(20);
  // The fixture's record of contacts is not part of the scene and outlives the reload, so the
  // count below adds up over both loads. The object count must not: two, not four, shows that the
  // old bodies are gone.
  w.runtime.reloadScene();
  w.steps(20);
  EXPECT_EQ(w.physics.objectCount(), 2);
  EXPECT_EQ(w.heard.count("ball>contact>ground"), 2);  // one touch in each load
}

// Works on bare components, with no scene or world. A setting added later needs a value other than
// its default here, or a clone that loses it would still compare equal.
TEST(Lifecycle, ACloneHasEverySettingOfItsTemplate) {
  sw::RigidBody body;
  body.mass = 5.8f;
  body.linearDrag = 0.05f;
  body.angularDrag = 0.6f;
  body.useGravity = false;
  body.freezeRotation = true;
  body.isKinematic = true;
  body.continuousCollision = false;
  const auto bodyCopy = body.clone();
  // Bound to the settings base, so the comparisons cover the settings alone and not the rest of
  // the component.
  const sw::RigidBodySettings& bodySettings = static_cast<const sw::RigidBody&>(*bodyCopy);
  EXPECT_TRUE(bodySettings == body);
  // Guards the check above: with everything at its default, a clone that copied nothing would pass
  // as well.
  EXPECT_FALSE(bodySettings == sw::RigidBodySettings{});

  sw::BoxCollider box({2, 3, 4}, {0, 1, 0});
  box.isTrigger = true;
  box.material = {0.55f, 0.25f};
  box.layer = sw::kIgnoreRaycastLayer;
  const auto boxCopy = box.clone();
  const auto& copied = static_cast<const sw::BoxCollider&>(*boxCopy);
  EXPECT_TRUE(static_cast<const sw::ColliderSettings&>(copied) == box);
  EXPECT_FALSE(static_cast<const sw::ColliderSettings&>(copied) == sw::ColliderSettings{});
  // Size and centre belong to the box and are not covered by comparing ColliderSettings, so they
  // are checked one by one.
  EXPECT_EQ(copied.size, box.size);
  EXPECT_EQ(copied.center, box.center);
}

}  // namespace

// Collider shapes, sizes under scale, centres, meshes and bad content.

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/cylinder_collider.h"
#include "platform/physics/mesh_collider.h"

namespace {

using sw::Vec3;

// Where a downward ray from high above (x, z) first meets something.
float topAt(PhysicsScene& w, float x, float z) {
  // The ray starts at y = 50 and is 100 long, so it covers heights from 50 down to -50.
  auto hit = w.physics.raycast({{x, 50, z}, {0, -1, 0}}, 100);
  // A miss gives a height far from every expected value, so the caller's EXPECT_NEAR fails instead
  // of an empty optional being read.
  return hit ? hit->point.y : -1000.0f;
}

// Filled by position in the table below, so field order matters; centreY comes last with a default
// so that shapes centred on the origin can leave it out.
struct ShapeCase {
  const char* name;
  std::function<void(sw::SceneObject&)> add;
  Vec3 scale;
  float expectedTop;   // top of the shape placed at the origin (y = 0)
  float expectedSide;  // +x extent, at the height of the shape's centre
  float centreY = 0.0f;
};

class Shapes : public testing::TestWithParam<ShapeCase> {};

// Measures the built collider from outside with two rays, one down onto its top and one along -x
// onto its +x side.
TEST_P(Shapes, SizeCentreAndScale) {
  const ShapeCase& c = GetParam();
  PhysicsScene w([&](sw::Scene& s, Heard&) {
    auto& o = s.create("shape");
    o.setLocalScale(c.scale);
    c.add(o);
  });
  EXPECT_NEAR(topAt(w, 0, 0), c.expectedTop, 2e-3f);
  // Aimed at the shape's own centre height: the box with an offset centre spans y 1.5 to 4.5, so a
  // ray at y = 0 would pass beneath it.
  auto side = w.physics.raycast({{50, c.centreY, 0}, {-1, 0, 0}}, 100);
  ASSERT_TRUE(side.has_value());
  EXPECT_NEAR(side->point.x, c.expectedSide, 2e-3f);
}

// Scale applies to the centre as well as the size: the box of height 1 centred at y = 1, scaled by
// 3, is 3 high around y = 3, so its top is 3 + 1.5 = 4.5. A sphere stays round and takes the
// largest factor, 0.5 * 4 = 2. A capsule's length includes its caps, so length 2 tops out at 1.
// The last capsule and cylinder argument is the axis, 0 for x and 1 for y.
INSTANTIATE_TEST_SUITE_P(
    All, Shapes,
    testing::Values(
        ShapeCase{"Box", [](sw::SceneObject& o) { o.add<sw::BoxCollider>(Vec3(2, 1, 4)); }, Vec3(1),
                  0.5f, 1.0f},
        ShapeCase{"BoxScaledWithCentre",
                  [](sw::SceneObject& o) { o.add<sw::BoxCollider>(Vec3(2, 1, 4), Vec3(0, 1, 0)); },
                  Vec3(2, 3, 1), 4.5f, 2.0f, 3.0f},
        ShapeCase{"Sphere", [](sw::SceneObject& o) { o.add<sw::SphereCollider>(0.5f); }, Vec3(1),
                  0.5f, 0.5f},
        ShapeCase{"SphereTakesLargestScale",
                  [](sw::SceneObject& o) { o.add<sw::SphereCollider>(0.5f); }, Vec3(1, 4, 2), 2.0f,
                  2.0f},
        ShapeCase{"CapsuleUp",
                  [](sw::SceneObject& o) { o.add<sw::CapsuleCollider>(0.25f, 2.0f, 1); }, Vec3(1),
                  1.0f, 0.25f},
        ShapeCase{"CapsuleAlongX",
                  [](sw::SceneObject& o) { o.add<sw::CapsuleCollider>(0.25f, 2.0f, 0); }, Vec3(1),
                  0.25f, 1.0f},
        ShapeCase{"PostCylinder",
                  [](sw::SceneObject& o) { o.add<sw::CylinderCollider>(0.06f, 2.44f, 1); }, Vec3(1),
                  1.22f, 0.06f},
        ShapeCase{"CrossbarCylinder",
                  [](sw::SceneObject& o) { o.add<sw::CylinderCollider>(0.06f, 7.32f, 0); }, Vec3(1),
                  0.06f, 3.66f},
        ShapeCase{"ThinSlab", [](sw::SceneObject& o) { o.add<sw::BoxCollider>(Vec3(0.02f, 2, 2)); },
                  Vec3(1), 1.0f, 0.01f}),
    [](const auto& info) { return std::string(info.param.name); });

// The scale is set after the ball has its collider and must still count; an unscaled ball would
// rest at 0.11.
TEST(Colliders, BallOfScaledSphereRestsOnItsSurface) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& big = makeBall(s, h, {0, 2, 0}, "big");
    big.setLocalScale(Vec3(2.0f));  // radius 0.22
  });
  w.steps(150);
  EXPECT_NEAR(w.object("big").position().y, 0.22f, 0.01f);
}

TEST(Colliders, TriangleMeshGround) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    auto& g = s.create("terrain");
    // Two triangles share the diagonal x = z, and the ball drops at (1, 1), right on that seam,
    // yet must report a single contact.
    g.add<sw::MeshCollider>(
        std::vector<Vec3>{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
    g.add<Listener>().heard = &h;
    makeBall(s, h, {1, 1, 1});
  });
  w.steps(150);
  EXPECT_NEAR(w.object("ball").position().y, 0.11f, 0.01f);
  EXPECT_EQ(w.heard.count("ball>contact>terrain"), 1);
  EXPECT_NEAR(topAt(w, -5, 5), 0.0f, 1e-4f);
}

// One mesh has index 7 with only two vertices, the other has no triangles at all; each must give
// its own warning.
TEST(Colliders, BadMeshIsLeftOutWithAWarning) {
  PhysicsScene w([](sw::Scene& s, Heard&) {
    s.create("broken").add<sw::MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}},
                                             std::vector<std::uint32_t>{0, 1, 7});
    s.create("empty").add<sw::MeshCollider>();
  });
  EXPECT_FALSE(w.physics.raycast({{0.2f, 5, 0.1f}, {0, -1, 0}}, 10).has_value());
  int warnings = 0;
  for (auto& r : w.runtime.trace().records())
    if (r.dump().find("MeshCollider on '") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 2);
  w.steps(5);  // and the world steps on
}

TEST(Colliders, ABodyOfSeveralCollidersMovesAsOne) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& dumbbell = s.create("dumbbell");
    dumbbell.setPosition({0, 2, 0});
    // Keeps the two spheres level, so both rest on the ground and the body's origin settles at one
    // radius, 0.2.
    dumbbell.add<sw::RigidBody>().freezeRotation = true;
    dumbbell.add<sw::SphereCollider>(0.2f, Vec3(-1, 0, 0));
    dumbbell.add<sw::SphereCollider>(0.2f, Vec3(1, 0, 0));
  });
  w.steps(150);
  EXPECT_NEAR(w.object("dumbbell").position().y, 0.2f, 0.01f);
  EXPECT_NEAR(topAt(w, 1, 0), 0.4f, 0.01f);
  EXPECT_NEAR(topAt(w, 0, 0), 0.0f, 1e-3f);  // nothing between the two spheres
}

TEST(Colliders, MaterialSettersReachTheLiveCollider) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    auto& ramp = makeBox(s, h, "ice", {0, -0.5f, 0}, {40, 1, 40});
    // Both surfaces start with full grip, so the crate can keep its speed only if the later
    // setters take effect.
    ramp.get<sw::Collider>()->material.friction = 1.0f;
    auto& box = s.create("crate");
    box.setPosition({0, 0.25f, 0});
    box.add<sw::RigidBody>().setVelocity({5, 0, 0});
    box.add<sw::BoxCollider>(Vec3(0.5f)).material.friction = 1.0f;
  });
  w.object("ice").get<sw::Collider>()->setFriction(0.0f);
  w.object("crate").get<sw::Collider>()->setFriction(0.0f);
  // 50 steps are one second, in which the crate slides about 5 m and stays on the 40 m slab.
  w.steps(50);
  EXPECT_NEAR(w.body("crate").velocity().x, 5.0f, 0.05f);  // slides on without grip
}

}  // namespace

namespace {

// The wall is solid and only the probe's sphere is a trigger; that one side is enough to make the
// meeting a trigger enter, heard by both, with no push.
TEST(Colliders, ABodyOfTriggersOnlyIsAMovingVolume) {
  PhysicsScene w([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "wall", {0, 1, 3}, {4, 2, 0.2f});
    auto& probe = s.create("probe");
    probe.setPosition({0, 1, 0});
    auto& rb = probe.add<sw::RigidBody>();
    rb.useGravity = false;
    rb.setVelocity({0, 0, 5});
    probe.add<sw::SphereCollider>(0.3f).isTrigger = true;
    // Triangle meshes are static only: left out of a body, with a warning.
    probe.add<sw::MeshCollider>(std::vector<sw::Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                std::vector<std::uint32_t>{0, 1, 2});
    // Without a listener on the probe, the zero count of its contacts below would prove nothing.
    probe.add<Listener>().heard = &h;
  });
  // At 5 m/s, 60 steps of 0.02 s carry the probe 6 m, well beyond the wall at z = 3.
  w.steps(60);
  EXPECT_EQ(w.heard.count("probe>trigger>wall"), 1);
  EXPECT_EQ(w.heard.count("wall>trigger>probe"), 1);
  EXPECT_EQ(w.heard.count("probe>contact>wall"), 0);
  EXPECT_FLOAT_EQ(w.body("probe").velocity().z, 5.0f);  // passed through
  bool warned = false;
  for (auto& r : w.runtime.trace().records())
    warned = warned || r.dump().find("triangle meshes are static only") != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace

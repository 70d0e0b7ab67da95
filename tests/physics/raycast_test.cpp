// Ray casts: nearest hit and its point, the ignore-ray layer, triggers, limits, and rays
// from a camera through a screen point.

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace {

using sw::Vec3;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A pitch, a wall 10 m ahead, a marker on the ignore layer and a trigger in front of it.
PhysicsScene pitch() {
  return PhysicsScene([](sw::Scene& s, Heard& h) {
    makeBox(s, h, "ground", {0, -0.5f, 0}, {100, 1, 100});
    makeBox(s, h, "wall", {0, 2, 10.5f}, {10, 4, 1});
    auto& marker = makeBox(s, h, "marker", {0, 2, 5}, {2, 2, 0.2f});
    marker.get<sw::Collider>()->layer = sw::kIgnoreRaycastLayer;
    makeBox(s, h, "volume", {0, 2, 8}, {2, 2, 0.2f}, true);
    auto& cam = s.create("camera");
    cam.setPosition({0, 2, -5});
    cam.add<sw::Camera>();
  });
}

TEST(Raycast, NearestHitSkipsTheIgnoreLayer) {
  PhysicsScene w = pitch();
  auto hit = w.physics.raycast({{0, 2, -1}, {0, 0, 1}}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "volume");  // triggers count by default; the marker does not
  expectNear(hit->point, {0, 2, 7.9f});
  expectNear(hit->normal, {0, 0, -1});
  EXPECT_NEAR(hit->distance, 8.9f, 1e-3f);

  hit = w.physics.raycast({{0, 2, -1}, {0, 0, 1}}, 100, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "wall");
  expectNear(hit->point, {0, 2, 10});
  EXPECT_EQ(hit->collider, w.object("wall").get<sw::Collider>());

  // Straight down onto the pitch; a direction that is not unit length is fine.
  hit = w.physics.raycast({{3, 5, 2}, {0, -7, 0}}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "ground");
  expectNear(hit->point, {3, 0, 2});
}

TEST(Raycast, MissesAndLimits) {
  PhysicsScene w = pitch();
  EXPECT_FALSE(w.physics.raycast({{0, 2, -1}, {0, 1, 0}}, 100).has_value());  // into the sky
  EXPECT_FALSE(
      w.physics.raycast({{0, 2, -1}, {0, 0, 1}}, 5, false).has_value());      // wall out of reach
  EXPECT_FALSE(w.physics.raycast({{0, 2, -1}, {0, 0, 0}}, 100).has_value());  // no direction
  EXPECT_FALSE(w.physics.raycast({{0, 2, -1}, {0, 0, 1}}, 0).has_value());
  // "No limit" is a very long ray, not an infinite one.
  auto far =
      w.physics.raycast({{0, 2, -1}, {0, 0, 1}}, std::numeric_limits<float>::infinity(), false);
  ASSERT_TRUE(far.has_value());
  EXPECT_EQ(far->object->name(), "wall");
}

TEST(Raycast, FromACameraThroughAScreenPoint) {
  PhysicsScene w = pitch();
  w.runtime.setScreenSize({1280, 800});
  const sw::Camera& cam = *w.object("camera").get<sw::Camera>();
  // The middle of the screen looks straight ahead, over the ignored marker, onto the volume.
  auto hit = w.physics.raycastFromCamera(cam, {640, 400}, 1000, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "wall");
  expectNear(hit->point, {0, 2, 10}, 1e-2f);
  // The bottom edge of the screen looks down onto the pitch in front of the camera.
  hit = w.physics.raycastFromCamera(cam, {640, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "ground");
  // Vertical field of view 60 degrees: the ray drops 30 degrees, 2 m over 2 / tan(30) m.
  expectNear(hit->point, {0, 0, -5 + 2 / std::tan(glm::radians(30.0f))}, 2e-2f);
  // Right of the screen is +x.
  hit = w.physics.raycastFromCamera(cam, {1000, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_GT(hit->point.x, 0.5f);
}

TEST(Raycast, SeesCollidersWhereCodeMovedThem) {
  PhysicsScene w = pitch();
  w.object("wall").setPosition({50, 2, 10.5f});
  EXPECT_EQ(w.physics.raycast({{0, 2, 9}, {0, 0, 1}}, 20), std::nullopt);
  auto hit = w.physics.raycast({{50, 2, 9}, {0, 0, 1}}, 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "wall");
  // Inactive objects are not there; re-activated ones are back at once.
  w.object("wall").setActive(false);
  EXPECT_FALSE(w.physics.raycast({{50, 2, 9}, {0, 0, 1}}, 20).has_value());
  w.object("wall").setActive(true);
  EXPECT_TRUE(w.physics.raycast({{50, 2, 9}, {0, 0, 1}}, 20).has_value());
}

}  // namespace

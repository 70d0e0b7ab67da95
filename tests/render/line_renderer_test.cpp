// The line component: its point list, the ribbon it becomes, and how it shows.
#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/mesh_renderer.h"
#include "render_fixture.h"

namespace {

using namespace swtest;
using sw::LineRenderer;
using sw::LineVertex;
using sw::Vec3;
using sw::Vec4;

TEST(LineRenderer, PositionsGrowShrinkAndIgnoreIndicesOutOfRange) {
  LineRenderer l;
  l.setPositionCount(3);
  EXPECT_EQ(l.positionCount(), 3);
  EXPECT_EQ(l.position(2), Vec3(0.0f));
  l.setPosition(1, {1, 2, 3});
  l.setPosition(3, {9, 9, 9});
  l.setPosition(-1, {9, 9, 9});
  EXPECT_EQ(l.position(1), Vec3(1, 2, 3));
  EXPECT_EQ(l.position(7), Vec3(0.0f));
  l.setPositionCount(-5);
  EXPECT_EQ(l.positionCount(), 0);
  const Vec3 pts[] = {{0, 0, 0}, {1, 0, 0}};
  l.setPositions(pts);
  EXPECT_EQ(l.positionCount(), 2);
}

TEST(LineRenderer, RibbonFacesTheEyeWithWidthsAndColoursAlongItsLength) {
  LineRenderer l;
  l.setColors({1, 1, 0, 1}, {1, 0, 0, 1});
  l.setWidth(0.5f, 0.1f);
  // Three points along +x; the second segment is three times as long as the first.
  const Vec3 pts[] = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
  l.setPositions(pts);
  std::vector<LineVertex> v;
  l.appendRibbon({2, 0, -10}, v);  // eye straight in front (-z)
  ASSERT_EQ(v.size(), 12u);
  // The first corners: 0.5 apart across the line, in the plane facing the eye (along y).
  EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 0.5f, 1e-5f);
  EXPECT_NEAR(std::abs(v[0].position.y - v[1].position.y), 0.5f, 1e-5f);
  EXPECT_NEAR(v[0].position.z, 0.0f, 1e-5f);
  EXPECT_EQ(v[0].color, Vec4(1, 1, 0, 1));
  // At the middle point, a quarter of the length along: width and colour a quarter of the way.
  // Each segment is {left, right, next left, next left, right, next right}.
  EXPECT_NEAR(glm::distance(v[2].position, v[5].position), 0.5f + (0.1f - 0.5f) * 0.25f, 1e-5f);
  EXPECT_NEAR(v[2].color.y, 0.75f, 1e-5f);
  // The end.
  EXPECT_NEAR(glm::distance(v[8].position, v[11].position), 0.1f, 1e-5f);
  EXPECT_EQ(v[11].color, Vec4(1, 0, 0, 1));
}

TEST(LineRenderer, ShortOrDegenerateLinesMakeNoBrokenGeometry) {
  LineRenderer l;
  std::vector<LineVertex> v;
  l.setPositionCount(1);
  l.appendRibbon({0, 0, -5}, v);
  EXPECT_TRUE(v.empty());
  // Repeated points and a line pointing straight at the eye stay finite.
  const Vec3 pts[] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
  l.setPositions(pts);
  l.appendRibbon({0, 0, -5}, v);
  ASSERT_EQ(v.size(), 18u);
  for (const auto& p : v) ASSERT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
}

using LineDrawing = OffscreenTest;

TEST_F(LineDrawing, ALineShowsInItsColoursUntilItsPointsAreCleared) {
  LineRenderer* line = nullptr;
  show([&](sw::Scene& s) {
    addCamera(s, 0.0f);
    s.find("Camera")->get<sw::Camera>()->clearColor = Vec4(0, 0, 0, 1);
    line = &s.create("Path").add<LineRenderer>();
    line->setColors({0, 1, 0, 1}, {0, 0, 1, 1});
    line->setWidth(0.5f, 0.5f);
    const Vec3 pts[] = {{-3, 2, 2}, {3, 2, 2}};
    line->setPositions(pts);
  });
  renderer->settings().sky = false;
  frame();
  EXPECT_EQ(renderer->stats().lines, 1);
  const Rgb left = atWorld({-2.8f, 2, 2}), right = atWorld({2.8f, 2, 2});
  EXPECT_TRUE(greenish(left)) << left;
  EXPECT_TRUE(bluish(right)) << right;
  line->setPositionCount(0);
  frame();
  EXPECT_EQ(renderer->stats().lines, 0);
  EXPECT_EQ(brightness(atWorld({-2.8f, 2, 2})), 0);
}

TEST(LineRenderer, ACloneHasEverySettingAndPointOfItsTemplate) {
  sw::LineRenderer line;
  line.setColors({1, 0, 0, 1}, {0, 0, 1, 0.5f});
  line.setWidth(0.3f, 0.05f);
  line.enabled = false;
  const std::vector<sw::Vec3> points{{0, 0, 0}, {1, 2, 3}};
  line.setPositions(points);
  const auto copy = line.clone();
  const auto& copied = static_cast<const sw::LineRenderer&>(*copy);
  EXPECT_TRUE(static_cast<const sw::LineRendererSettings&>(copied) == line);
  EXPECT_FALSE(static_cast<const sw::LineRendererSettings&>(copied) == sw::LineRendererSettings{});
  EXPECT_EQ(std::vector<sw::Vec3>(copied.positions().begin(), copied.positions().end()), points);

  sw::Material green;
  green.color = {0, 1, 0, 1};
  green.unlit = true;
  sw::MeshRenderer mesh(nullptr, green);
  mesh.castsShadow = true;
  mesh.enabled = false;
  const auto meshCopy = mesh.clone();
  const sw::MeshRendererSettings& meshSettings = static_cast<const sw::MeshRenderer&>(*meshCopy);
  EXPECT_TRUE(meshSettings == mesh);
  EXPECT_FALSE(meshSettings == sw::MeshRendererSettings{});
}

}  // namespace

#include "scenes/goal_net.h"

#include <cmath>
#include <cstdint>

#include "platform/core/scene.h"
#include "scenes/pitch_layout.h"
#include "scenes/scene_looks.h"

namespace {

using L = PitchLayout;
using sw::Vec3;

constexpr float kPi = 3.14159265f;
// How far the cloth sags outwards between its edges, at most: it hangs, not stretched flat.
// Outwards only, so no part of it reaches into the mouth.
constexpr float kBackBillow = 0.16f;
constexpr float kSideBillow = 0.12f;
constexpr float kTubeRadius = 0.035f;

// A panel of cloth, a grid of `across` x `down` cells: `at(s, t)` gives the point and `uv(s, t)`
// the metres of net at (s, t) in [0, 1]^2.
template <class At, class Uv>
void panel(sw::Mesh& m, int across, int down, Vec3 normal, At at, Uv uv) {
  const auto first = std::uint32_t(m.vertices.size());
  for (int j = 0; j <= down; ++j)
    for (int i = 0; i <= across; ++i) {
      const float s = float(i) / float(across), t = float(j) / float(down);
      m.vertices.push_back({at(s, t), normal, uv(s, t)});
    }
  const auto row = std::uint32_t(across + 1);
  for (int j = 0; j < down; ++j)
    for (int i = 0; i < across; ++i) {
      const std::uint32_t a = first + std::uint32_t(j) * row + std::uint32_t(i);
      m.indices.insert(m.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
    }
}

// A light tube from `a` to `b` along one axis.
void tube(SceneLooks& looks, const Look& look, Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  const float length = glm::length(d);
  sw::Quat turn = sw::identityRotation();
  if (std::abs(d.x) > 0.5f * length) turn = sw::eulerDegrees(0, 0, 90);
  if (std::abs(d.z) > 0.5f * length) turn = sw::eulerDegrees(90, 0, 0);
  const float w = 2 * kTubeRadius;
  looks.batch("Net supports", Shape::Cylinder, look, (a + b) * 0.5f, {w, length, w}, turn);
}

}  // namespace

std::shared_ptr<sw::Mesh> GoalNet::cloth() {
  auto m = std::make_shared<sw::Mesh>();
  const float x = L::kPostX, h = L::kCrossbarY;
  const float front = L::kPostRadius, back = L::kNetDepth;
  const float deep = back - front;
  // Zero on every edge, largest in the middle.
  auto bulge = [](float s, float t) { return std::sin(kPi * s) * std::sin(kPi * t); };
  // The back net, from the ground up to the roof.
  panel(
      *m, 18, 8, {0, 0, -1},
      [&](float s, float t) {
        return Vec3(x * (2 * s - 1), h * t, back + kBackBillow * bulge(s, t));
      },
      [&](float s, float t) { return sw::Vec2(x * 2 * s, h * t); });
  // The side nets, from the post back to the back net.
  for (float side : {-1.0f, 1.0f})
    panel(
        *m, 6, 8, {-side, 0, 0},
        [&](float s, float t) {
          return Vec3(side * (x + kSideBillow * bulge(s, t)), h * t, front + deep * s);
        },
        [&](float s, float t) { return sw::Vec2(deep * s, h * t); });
  // The roof, level with the crossbar.
  panel(
      *m, 18, 6, {0, -1, 0},
      [&](float s, float t) { return Vec3(x * (2 * s - 1), h, front + deep * t); },
      [&](float s, float t) { return sw::Vec2(x * 2 * s, deep * t); });
  m->updateBounds();
  return m;
}

void GoalNet::supports(SceneLooks& looks) {
  Look grey;
  grey.color = {0.82f, 0.84f, 0.86f, 1.0f};
  // Just outside the cloth's edges, so they never stand in the mouth.
  const float z0 = L::kGoalLineZ + L::kPostRadius, z1 = L::kNetBackZ + kTubeRadius;
  const float x = L::kPostX, y = L::kCrossbarY, g = kTubeRadius;
  for (float side : {-1.0f, 1.0f}) {
    tube(looks, grey, {side * x, y, z0}, {side * x, y, z1});     // over the side net
    tube(looks, grey, {side * x, 0.0f, z1}, {side * x, y, z1});  // up the back corner
    tube(looks, grey, {side * x, g, z0}, {side * x, g, z1});     // along the ground
  }
  tube(looks, grey, {-x, y, z1}, {x, y, z1});  // across the top of the back net
  tube(looks, grey, {-x, g, z1}, {x, g, z1});  // and along its foot
  looks.finishBatches();
}

sw::SceneObject& GoalNet::build(SceneLooks& looks) {
  supports(looks);
  Look net;
  // Blended rather than cut out: far away the cords thin to a white haze instead of vanishing.
  net.texture = "world/net";
  net.transparent = true;
  net.doubleSided = true;
  net.unlit = true;
  sw::SceneObject& o = looks.scene().create("Goal net");
  o.setPosition({0.0f, 0.0f, L::kGoalLineZ});
  looks.paint(o, cloth(), net);
  return o;
}

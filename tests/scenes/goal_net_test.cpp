// The goal's net as it is shown: a cloth with depth behind the line that keeps out of the
// mouth and hangs where the net's solid panels stop the ball, and that the shot view really
// shows (the real renderer on an offscreen context at the game's reference size).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_play_fixture.h"
#include "looks/hit_pulse.h"
#include "looks/target_glow.h"
#include "offscreen_fixture.h"
#include "platform/core/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "scoring/target_moving.h"

namespace swtest {
namespace {

using L = PitchLayout;

struct Box {
  sw::Vec3 lo, hi;
  bool holds(sw::Vec3 p) const {
    return glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi));
  }
  float distance(sw::Vec3 p) const { return glm::length(p - glm::clamp(p, lo, hi)); }
};

// The world box of an object's (unturned) box collider.
Box boxOf(const sw::SceneObject& o) {
  const auto* b = o.get<sw::BoxCollider>();
  const sw::Vec3 c = o.position() + b->center;
  return {c - b->size * 0.5f, c + b->size * 0.5f};
}

// Points spread over every triangle of the mesh an object shows, in the world.
std::vector<sw::Vec3> surfacePoints(const sw::SceneObject& o) {
  std::vector<sw::Vec3> out;
  const auto* r = o.get<sw::MeshRenderer>();
  if (!r || !r->mesh) return out;
  const sw::Mat4 world = o.worldMatrix();
  const auto& v = r->mesh->vertices;
  const auto& idx = r->mesh->indices;
  constexpr int kSteps = 6;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const sw::Vec3 a(world * sw::Vec4(v[idx[t]].position, 1.0f));
    const sw::Vec3 b(world * sw::Vec4(v[idx[t + 1]].position, 1.0f));
    const sw::Vec3 c(world * sw::Vec4(v[idx[t + 2]].position, 1.0f));
    for (int i = 0; i <= kSteps; ++i)
      for (int j = 0; i + j <= kSteps; ++j) {
        const float s = float(i) / kSteps, u = float(j) / kSteps;
        out.push_back(a + (b - a) * s + (c - a) * u);
      }
  }
  return out;
}

class GoalNet : public GamePlayFixture {
 protected:
  // The parts a goal ripples: the cloth as shown.
  std::vector<sw::SceneObject*> cloth() {
    std::vector<sw::SceneObject*> out;
    if (auto* ripple = object(names::kGoalVolume).get<HitPulse>())
      for (const sw::ObjectRef& p : ripple->parts)
        if (p) out.push_back(p.get());
    return out;
  }
};

TEST_F(GoalNet, TheClothHasDepthBehindTheLineAndKeepsOutOfTheMouth) {
  ASSERT_NO_FATAL_FAILURE(load());
  const std::vector<sw::SceneObject*> parts = cloth();
  ASSERT_FALSE(parts.empty()) << "a goal ripples nothing";
  std::vector<sw::Vec3> points;
  for (sw::SceneObject* p : parts) {
    const auto more = surfacePoints(*p);
    points.insert(points.end(), more.begin(), more.end());
  }
  ASSERT_FALSE(points.empty()) << "the net shows no mesh";

  // Where the net must be: the back net well behind the line at the foot, both side nets
  // half way back, and a roof over the mouth.
  const float line = L::kGoalLineZ, mid = line + L::kNetDepth * 0.5f;
  struct Reach {
    const char* where;
    bool (*at)(sw::Vec3, float line, float mid);
  };
  const Reach reaches[] = {
      {"the back net's foot, 1.5 m behind the line, left",
       [](sw::Vec3 p, float l, float) { return p.y < 0.3f && p.z > l + 1.5f && p.x < -5.0f; }},
      {"the back net's foot, 1.5 m behind the line, right",
       [](sw::Vec3 p, float l, float) { return p.y < 0.3f && p.z > l + 1.5f && p.x > 5.0f; }},
      {"the left side net",
       [](sw::Vec3 p, float, float m) {
         return p.x <= -L::kMouthHalfWidth && std::abs(p.z - m) < 0.3f && p.y > 1.0f;
       }},
      {"the right side net",
       [](sw::Vec3 p, float, float m) {
         return p.x >= L::kMouthHalfWidth && std::abs(p.z - m) < 0.3f && p.y > 1.0f;
       }},
      {"the roof",
       [](sw::Vec3 p, float, float m) {
         return p.y >= L::kMouthHeight && std::abs(p.z - m) < 0.3f && std::abs(p.x) < 3.0f;
       }},
  };
  for (const Reach& r : reaches)
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](sw::Vec3 p) {
      return r.at(p, line, mid);
    })) << r.where;

  // The mouth's room: the "Goal" volume, reaching forward to the kick, less a millimetre.
  // Neither the cloth nor its supports may hang in it.
  Box room = boxOf(object(names::kGoalVolume));
  room.lo.z = line - 25.0f;
  room.lo += sw::Vec3(0.001f);
  room.hi -= sw::Vec3(0.001f);
  room.lo.y = -1.0f;
  std::vector<sw::Vec3> shown = points;
  sw::SceneObject* supports = scene().find("Net supports");
  ASSERT_NE(supports, nullptr);
  const auto tubes = surfacePoints(*supports);
  ASSERT_FALSE(tubes.empty());
  shown.insert(shown.end(), tubes.begin(), tubes.end());
  const auto inside =
      std::find_if(shown.begin(), shown.end(), [&](sw::Vec3 p) { return room.holds(p); });
  EXPECT_EQ(inside, shown.end()) << "in the mouth at (" << inside->x << ", " << inside->y << ", "
                                 << inside->z << ")";

  // The cloth hangs on the panels that stop the ball: a ball in the net touches the net shown.
  std::vector<Box> panels;
  for (const auto& o : scene().objects())
    if (o->name() == names::kNet && o->get<sw::BoxCollider>()) panels.push_back(boxOf(*o));
  ASSERT_GE(panels.size(), 4u);
  float furthest = 0.0f;
  for (sw::Vec3 p : points) {
    float nearest = 1e9f;
    for (const Box& b : panels) nearest = std::min(nearest, b.distance(p));
    furthest = std::max(furthest, nearest);
  }
  EXPECT_LT(furthest, 0.25f) << "the cloth hangs away from the net's panels";
}

class GoalNetRender : public Offscreen<GamePlayFixture, 1280, 800> {
 protected:
  // Where a world point shows, in pixels counted from the top-left.
  sw::Vec2 project(sw::Vec3 world) {
    const sw::Vec3 s = renderer->mainCamera()->worldToScreenPoint(world, rt.screenSize());
    return {s.x, float(kHeight - 1) - s.y};
  }
};

TEST_F(GoalNetRender, TheShotViewShowsTheNetsCordsInTheMouth) {
  ASSERT_NO_FATAL_FAILURE(startMatch());
  std::vector<sw::SceneObject*> parts;
  if (auto* ripple = object(names::kGoalVolume).get<HitPulse>())
    for (const sw::ObjectRef& p : ripple->parts) parts.push_back(p.get());
  ASSERT_FALSE(parts.empty());
  // The two frames differ only by the net: the sweeping target and the rims hold still.
  for (const auto& o : scene().objects()) {
    if (auto* sweep = o->get<TargetMoving>()) sweep->setEnabled(false);
    if (auto* glow = o->get<TargetGlow>()) glow->setEnabled(false);
  }
  step();
  const auto withNet = pixels();
  for (sw::SceneObject* p : parts) p->setActive(false);
  step();
  const auto without = pixels();
  for (sw::SceneObject* p : parts) p->setActive(true);

  // The mouth as seen through the frame, kept clear of the posts, the bar and the grass.
  const sw::Vec2 a = project({-L::kMouthHalfWidth + 0.3f, L::kMouthHeight - 0.3f, L::kGoalLineZ});
  const sw::Vec2 b = project({L::kMouthHalfWidth - 0.3f, 0.4f, L::kGoalLineZ});
  ASSERT_LT(a.x + 100, b.x);
  ASSERT_LT(a.y + 50, b.y);
  int pixelsSeen = 0, lighter = 0, darker = 0, darkOverBright = 0;
  for (int y = int(a.y); y <= int(b.y); ++y)
    for (int x = int(a.x); x <= int(b.x); ++x) {
      const Rgb n = at(withNet, x, y), o = at(without, x, y);
      const int d = (n.r + n.g + n.b) - (o.r + o.g + o.b);
      ++pixelsSeen;
      lighter += d >= 40;
      darker += d <= -40;
      darkOverBright += d <= -40 && (o.r + o.g + o.b) >= 540;
    }
  // White cords over the boards and the crowd: a good part of the mouth turns clearly lighter
  // (a net drawn at half its strength gets under a tenth), and nothing turns dark behind it
  // but white lettering and white crowd, where the cords' grey rims show.
  EXPECT_GT(float(lighter) / float(pixelsSeen), 0.15f);
  EXPECT_LT(float(darker - darkOverBright) / float(pixelsSeen), 0.02f);
}

}  // namespace
}  // namespace swtest

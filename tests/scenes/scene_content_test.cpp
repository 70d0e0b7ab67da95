// What "Game Play" holds once loaded: the scene contract's objects, the goal that every
// target placement fits in, spawn points that face the goal, the intro flight and the popups.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game_play_fixture.h"
#include "match/rotate_around.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/cylinder_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/path_follower.h"
#include "platform/tween/tweens.h"
#include "scoring/popup_anim.h"
#include "scoring/shot_banner.h"
#include "scoring/swing_controller.h"
#include "scoring/target_moving.h"

namespace swtest {
namespace {

using L = PitchLayout;

std::vector<sw::SceneObject*> named(sw::Scene& s, const std::string& name) {
  std::vector<sw::SceneObject*> out;
  for (const auto& o : s.objects())
    if (o->name() == name && !o->destroyRequested()) out.push_back(o.get());
  return out;
}

// The screen point of `world` seen from a camera at `eye` with `rotation`; z < 0 behind.
sw::Vec3 seenFrom(sw::SceneObject& camera, sw::Vec3 eye, sw::Quat rotation, sw::Vec3 world) {
  camera.setPosition(eye);
  camera.setRotation(rotation);
  return camera.get<sw::Camera>()->worldToScreenPoint(world, {1280.0f, 800.0f});
}

bool onScreen(sw::Vec3 p) {
  return p.z > 0 && p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 800;
}

class SceneContent : public GamePlayFixture {};

TEST_F(SceneContent, LoadsWithoutErrorsAndHoldsTheContract) {
  ASSERT_NO_FATAL_FAILURE(load());
  EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
  EXPECT_FALSE(rt.quitRequested());

  sw::SceneObject& music = object(names::kBgMusic);
  ASSERT_NE(music.get<sw::AudioSource>(), nullptr);
  EXPECT_TRUE(music.get<sw::AudioSource>()->loop);
  EXPECT_EQ(music.get<sw::AudioSource>()->clip->name, "music/loop");
  EXPECT_NE(scene().find(names::kModeControllerObject), nullptr);
  EXPECT_NE(scene().findWithTag(names::kModeControllerTag), nullptr);
  EXPECT_NE(scene().find(names::kGameObjectAds), nullptr);

  struct Volume {
    const char* name;
    bool trigger;
    size_t atLeast;
  };
  for (const Volume& v :
       {Volume{names::kGoalVolume, true, 1}, Volume{names::kMissVolume, true, 4},
        Volume{names::kTargetLarge, true, 1}, Volume{names::kTargetMedium, true, 1},
        Volume{names::kTargetSmall, true, 1}, Volume{names::kTargetClock, true, 1},
        Volume{names::kPlusTen, true, 1}, Volume{names::kGoalFrame, false, 3},
        Volume{names::kNet, false, 4}}) {
    const auto objects = named(scene(), v.name);
    EXPECT_GE(objects.size(), v.atLeast) << v.name;
    for (sw::SceneObject* o : objects) {
      const auto* c = o->get<sw::Collider>();
      ASSERT_NE(c, nullptr) << v.name;
      EXPECT_EQ(c->isTrigger, v.trigger) << v.name;
    }
  }
}

// A batch of still pieces sits at their middle, its bounds tight round them, so that a batch out
// of the view is left out of the frame: each cloud is one, and each half's markings.
TEST_F(SceneContent, BatchesSitAtTheMiddleOfTheirPiecesOneACloudAndOneAHalf) {
  ASSERT_NO_FATAL_FAILURE(load());
  int clouds = 0;
  float goalHalfLowest = 1e9f, farHalfHighest = -1e9f;
  for (const auto& o : scene().objects()) {
    const std::string& name = o->name();
    const bool cloud = name.rfind("Cloud ", 0) == 0;
    const bool goalHalf = name == "Lines", farHalf = name == "Lines, far half";
    if (!cloud && !goalHalf && !farHalf) continue;
    const auto* r = o->get<sw::MeshRenderer>();
    ASSERT_NE(r, nullptr) << name;
    const sw::Vec3 middle = (r->mesh->boxMin() + r->mesh->boxMax()) * 0.5f;
    EXPECT_LT(glm::length(middle), 0.01f) << name << " is not placed at its pieces' middle";
    if (cloud) {
      ++clouds;
      EXPECT_LT(r->mesh->boundingRadius(), 60.0f) << name << " reaches beyond one cloud";
    }
    const float lowZ = o->position().z + r->mesh->boxMin().z;
    const float highZ = o->position().z + r->mesh->boxMax().z;
    if (goalHalf) goalHalfLowest = std::min(goalHalfLowest, lowZ);
    if (farHalf) farHalfHighest = std::max(farHalfHighest, highZ);
  }
  EXPECT_EQ(clouds, 7);
  // Each half's markings stop at the halfway line (its width and the spot's radius past it).
  EXPECT_GT(goalHalfLowest, -0.5f);
  EXPECT_LT(farHalfHighest, 0.5f);
  EXPECT_GT(farHalfHighest, -0.5f) << "no markings in the far half";
}

// Where nothing is drawn the batches are built without their meshes, yet every object without
// a behaviour stands where a drawn run puts it, to the bit (but for the parts that a look moves,
// such as the flag's strips).
TEST_F(SceneContent, StillObjectsStandWhereADrawnRunPutsThemWhenNothingIsDrawn) {
  ASSERT_NO_FATAL_FAILURE(load());
  struct Pose {
    std::string name;
    sw::Vec3 position;
    sw::Quat rotation;
    std::size_t vertices;
  };
  const auto stillPoses = [&] {
    std::vector<Pose> out;
    for (const auto& o : scene().objects()) {
      if (!o->behaviours().empty() || (o->parent() && !o->parent()->behaviours().empty())) continue;
      const auto* r = o->get<sw::MeshRenderer>();
      out.push_back(
          {o->name(), o->position(), o->rotation(), r && r->mesh ? r->mesh->vertices.size() : 0});
    }
    return out;
  };
  const std::vector<Pose> drawn = stillPoses();
  rt.setDrawsFrames(false);
  rt.reloadScene();
  rt.frame(kDt);
  const std::vector<Pose> headless = stillPoses();
  ASSERT_EQ(drawn.size(), headless.size());
  int batches = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Pose &d = drawn[i], &h = headless[i];
    ASSERT_EQ(d.name, h.name);
    EXPECT_EQ(std::memcmp(&d.position, &h.position, sizeof(d.position)), 0) << d.name;
    EXPECT_EQ(std::memcmp(&d.rotation, &h.rotation, sizeof(d.rotation)), 0) << d.name;
    if (d.name == "Lines" || d.name == "Lines, far half" || d.name.rfind("Cloud ", 0) == 0) {
      ++batches;
      EXPECT_GT(d.vertices, 0u) << d.name;
      EXPECT_EQ(h.vertices, 0u) << d.name << " built a mesh that nothing draws";
    }
  }
  EXPECT_EQ(batches, 9);
}

TEST_F(SceneContent, EveryPlaceBeyondTheLineOrOutOfPlayIsCounted) {
  ASSERT_NO_FATAL_FAILURE(load());
  // The outcome volumes as world boxes (none of them is turned).
  struct Box {
    sw::Vec3 lo, hi;
  };
  std::vector<Box> volumes;
  for (const char* name : {names::kGoalVolume, names::kMissVolume})
    for (sw::SceneObject* o : named(scene(), name)) {
      const auto* b = o->get<sw::BoxCollider>();
      ASSERT_NE(b, nullptr);
      const sw::Vec3 c = o->position() + b->center;
      volumes.push_back({c - b->size * 0.5f, c + b->size * 0.5f});
    }
  // A ball touches a volume when its centre is within its radius of the box.
  auto counted = [&](sw::Vec3 p) {
    for (const Box& b : volumes)
      if (glm::length(p - glm::clamp(p, b.lo, b.hi)) < L::kBallRadius) return true;
    return false;
  };
  int uncounted = 0;
  std::string first;
  auto check = [&](sw::Vec3 p) {
    if (counted(p)) return;
    if (uncounted++ == 0)
      first =
          "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
  };
  // Just past the goal line, further back and far back: every height and side a ball can be.
  for (float z :
       {L::kGoalLineZ + 0.16f, L::kGoalLineZ + 1.0f, L::kNetBackZ + 0.2f, L::kGoalLineZ + 20.0f})
    for (float x = -60.0f; x <= 60.0f; x += 0.1f)
      for (float y = L::kBallRadius; y <= 30.0f; y += 0.1f) {
        // Inside the net's panels and the frame's posts a ball cannot be.
        const bool inPost = std::abs(std::abs(x) - L::kPostX) < L::kPostRadius + L::kBallRadius &&
                            z < L::kGoalLineZ + L::kPostRadius + L::kBallRadius;
        if (!inPost) check({x, y, z});
      }
  // Over either touchline and behind the halfway line, before the goal line.
  for (float z = -40.0f; z < L::kGoalLineZ; z += 0.5f)
    for (float y = L::kBallRadius; y <= 20.0f; y += 0.5f) {
      check({-L::kOutOfPlayX - 0.2f, y, z});
      check({L::kOutOfPlayX + 0.2f, y, z});
    }
  for (float x = -L::kOutOfPlayX; x <= L::kOutOfPlayX; x += 0.5f)
    check({x, L::kBallRadius, L::kOutOfPlayZ - 0.2f});
  EXPECT_EQ(uncounted, 0) << "first uncounted place " << first;
}

TEST_F(SceneContent, TargetsStartAsTheTargetModeShowsThem) {
  ASSERT_NO_FATAL_FAILURE(load());
  GameController& g = gc();
  EXPECT_TRUE(g.target->activeSelf());
  EXPECT_TRUE(g.med_target->activeSelf());
  EXPECT_TRUE(g.small_target->activeSelf());
  EXPECT_FALSE(g.clok->activeSelf());
  EXPECT_FALSE(g.plus_ten->activeSelf());
  EXPECT_NE(g.target->get<TargetMoving>(), nullptr);
  EXPECT_EQ(g.target->name(), names::kTargetLarge);
  EXPECT_EQ(g.med_target->name(), names::kTargetMedium);
  EXPECT_EQ(g.small_target->name(), names::kTargetSmall);
  EXPECT_EQ(g.clok->name(), names::kTargetClock);
  EXPECT_EQ(g.plus_ten->name(), names::kPlusTen);
}

TEST_F(SceneContent, EveryTargetPlacementLiesInsideTheGoalMouth) {
  ASSERT_NO_FATAL_FAILURE(load());
  // The mouth as the frame's bodies make it: inner faces of the posts, underside of the bar.
  float inner = 1e9f, under = 1e9f;
  for (sw::SceneObject* piece : named(scene(), names::kGoalFrame)) {
    const auto* c = piece->get<sw::CylinderCollider>();
    ASSERT_NE(c, nullptr);
    const sw::Vec3 at = piece->position();
    if (c->direction == 1)
      inner = std::min(inner, std::abs(at.x) - c->radius);
    else
      under = std::min(under, at.y - c->radius);
  }
  ASSERT_LT(inner, 1e9f);
  ASSERT_LT(under, 1e9f);

  // Each object the match code moves, at each corner of the placement range, and the large
  // target at both ends of its sweep (one 60 Hz frame past the turn).
  struct Placed {
    sw::SceneObject* target;
    std::vector<sw::Vec2> centres;
  };
  GameController& g = gc();
  const std::vector<sw::Vec2> corners{{L::kPlaceMinX, L::kPlaceMinY},
                                      {L::kPlaceMinX, L::kPlaceMaxY},
                                      {L::kPlaceMaxX, L::kPlaceMinY},
                                      {L::kPlaceMaxX, L::kPlaceMaxY}};
  const float sweep = L::kSweepHalfWidth + 2.0f / 30.0f;
  const Placed placed[] = {{g.clok.get(), corners},
                           {g.small_target.get(), corners},
                           {g.med_target.get(), corners},
                           {g.plus_ten.get(), corners},
                           {g.target.get(), {{-sweep, L::kLargeHome.y}, {sweep, L::kLargeHome.y}}}};
  for (const Placed& p : placed) {
    const float r = p.target->get<sw::CylinderCollider>()->radius;
    for (sw::Vec2 c : p.centres) {
      SCOPED_TRACE(p.target->name() + " at (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                   ")");
      EXPECT_LE(std::abs(c.x) + r, inner);
      EXPECT_LE(c.y + r, under);
      EXPECT_GE(c.y - r, 0.0f);
    }
  }
  // And the "Goal" volume fills the mouth from side to side and from the ground to the bar.
  const sw::SceneObject& goal = object(names::kGoalVolume);
  const sw::Vec3 size = goal.get<sw::BoxCollider>()->size;
  EXPECT_NEAR(goal.position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(size.x * 0.5f, inner, 1e-4f);
  EXPECT_NEAR(goal.position().y + size.y * 0.5f, under, 1e-4f);
  EXPECT_LT(goal.position().y - size.y * 0.5f, 0.0f);
}

TEST_F(SceneContent, SpawnPointsAreFreeKicksFacingTheGoal) {
  ASSERT_NO_FATAL_FAILURE(load());
  GameController& g = gc();
  ASSERT_EQ(g.spawnPoints.size(), 7u);
  sw::SceneObject& cam = camera();
  const sw::Vec3 goalCentre{0.0f, L::kMouthHeight * 0.5f, L::kGoalLineZ};
  for (size_t i = 0; i < g.spawnPoints.size(); ++i) {
    SCOPED_TRACE("spawn point " + std::to_string(i));
    sw::SceneObject& p = *g.spawnPoints[i].get();
    // No rotation: the camera's heading stays 0, facing the goal.
    EXPECT_FLOAT_EQ(p.rotation().w, 1.0f);
    EXPECT_FLOAT_EQ(p.rotation().y, 0.0f);
    const sw::Vec3 at = p.position();
    EXPECT_NEAR(at.y, L::kBallRadius, 1e-5f);
    // Outside the penalty area, 16 to 25 m from the goal, at most 25 degrees off its centre.
    EXPECT_LT(at.z, L::kGoalLineZ - L::kPenaltyAreaDepth);
    const float distance = glm::length(sw::Vec2(at.x, at.z - L::kGoalLineZ));
    EXPECT_GE(distance, 16.0f);
    EXPECT_LE(distance, 25.0f);
    EXPECT_LE(glm::degrees(std::atan2(std::abs(at.x), L::kGoalLineZ - at.z)), 25.0f);
    // The camera the spawn rule places behind it sees the ball and both posts.
    const sw::Vec3 eye{at.x, L::kCameraHeight, at.z - 7.5f};
    for (sw::Vec3 target : {at, goalCentre, sw::Vec3(-L::kPostX, 0.5f, L::kGoalLineZ),
                            sw::Vec3(L::kPostX, 0.5f, L::kGoalLineZ)})
      EXPECT_TRUE(onScreen(seenFrom(cam, eye, sw::identityRotation(), target)));
  }
}

TEST_F(SceneContent, BallTemplateIsReadyToBeKicked) {
  ASSERT_NO_FATAL_FAILURE(load());
  const sw::SceneObject& ball = *gc().ball.get();
  EXPECT_TRUE(ball.isTemplate());
  EXPECT_EQ(ball.tag(), names::kBallTag);
  EXPECT_EQ(ball.position(), L::kBallHome);
  EXPECT_LT(ball.position().z, L::kGoalLineZ - L::kPenaltyAreaDepth);
  EXPECT_FLOAT_EQ(ball.rotation().w, 1.0f);
  ASSERT_NE(ball.get<sw::SphereCollider>(), nullptr);
  EXPECT_FLOAT_EQ(ball.get<sw::SphereCollider>()->radius, L::kBallRadius);
  ASSERT_NE(ball.get<sw::RigidBody>(), nullptr);
  EXPECT_FLOAT_EQ(ball.get<sw::RigidBody>()->mass, L::kBallMass);
  EXPECT_FLOAT_EQ(ball.get<sw::RigidBody>()->linearDrag, L::kBallDrag);
  ASSERT_NE(ball.get<RotateAround>(), nullptr);
  EXPECT_FALSE(ball.get<RotateAround>()->enabled());
  const HowBouncy* h = ball.get<HowBouncy>();
  ASSERT_NE(h, nullptr);
  for (const sw::ObjectRef* p : {&h->golpopup, &h->misspopup, &h->hundred_popup, &h->fhundred_popup,
                                 &h->tenhundred_popup, &h->tenpopup}) {
    ASSERT_TRUE(*p);
    EXPECT_TRUE((*p)->isTemplate());
    EXPECT_NE((*p)->get<PopupAnim>(), nullptr);
  }
  // The first ball is cloned at the template's pose: it rests on the grass.
  stepSeconds(1.5f);
  sw::SceneObject* first = GamePlayProbe::ball(gc());
  ASSERT_NE(first, nullptr);
  stepSeconds(1.0f);
  EXPECT_NEAR(first->position().y, L::kBallRadius, 0.01f);
  EXPECT_NEAR(first->position().z, L::kBallHome.z, 0.01f);
}

TEST_F(SceneContent, IntroFliesOverTheGroundAndEndsAtTheShotPosition) {
  ASSERT_NO_FATAL_FAILURE(load());
  sw::SceneObject& cam = camera();
  const auto* intro = cam.get<sw::PathFollower>();
  ASSERT_NE(intro, nullptr);
  EXPECT_FLOAT_EQ(intro->duration, GamePlayScene::kIntroSeconds);
  // At 3 s the camera is up over the ground, looking at the goal.
  stepSeconds(3.0f);
  const sw::Vec3 goalCentre{0.0f, 1.5f, L::kGoalLineZ};
  EXPECT_GT(cam.position().y, 10.0f);
  EXPECT_TRUE(onScreen(cam.get<sw::Camera>()->worldToScreenPoint(goalCentre, {1280, 800})));
  // It lands where an intro skip would put it, facing the goal.
  stepSeconds(GamePlayScene::kIntroSeconds - 3.0f + 0.5f);
  EXPECT_TRUE(intro->finished());
  EXPECT_LT(glm::length(cam.position() - L::kShotCamera), 0.05f);
  const sw::Vec3 forward = cam.rotation() * sw::kForward;
  EXPECT_GT(forward.z, 0.999f);
  EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), 1.22f, 0.05f);
}

TEST_F(SceneContent, FlagSwingsAlongTheSwingPath) {
  ASSERT_NO_FATAL_FAILURE(load());
  EXPECT_TRUE(rt.module<sw::Tweens>().hasPath(names::kSwingPath));
  sw::SceneObject* flag = nullptr;
  for (const auto& o : scene().objects())
    if (o->get<SwingController>()) flag = o.get();
  ASSERT_NE(flag, nullptr);
  stepSeconds(1.2f);
  EXPECT_LT(glm::length(flag->position() - GamePlayScene::swingPath().back()), 0.01f);
}

TEST_F(SceneContent, PopupsShowTheirBannerOnTheScreenAndNothingInTheWorld) {
  ASSERT_NO_FATAL_FAILURE(load());
  const HowBouncy& h = *gc().ball->get<HowBouncy>();
  struct Case {
    const sw::ObjectRef* popup;
    ShotBanner::Kind kind;
    const char* picture;
  };
  const Case cases[] = {{&h.golpopup, ShotBanner::Kind::Goal, "popups/goal"},
                        {&h.misspopup, ShotBanner::Kind::Miss, "popups/miss"},
                        {&h.hundred_popup, ShotBanner::Kind::Points, "popups/100"},
                        {&h.fhundred_popup, ShotBanner::Kind::Points, "popups/500"},
                        {&h.tenhundred_popup, ShotBanner::Kind::Points, "popups/1000"},
                        {&h.tenpopup, ShotBanner::Kind::Points, "popups/plus10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const sw::SceneObject& popup = *c.popup->get();
    // A banner in the world was half off the screen from many cameras.
    EXPECT_EQ(popup.get<sw::MeshRenderer>(), nullptr);
    EXPECT_TRUE(popup.children().empty());
    const ShotBanner* banner = popup.get<ShotBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->kind, c.kind);
    ASSERT_TRUE(banner->picture);
    EXPECT_EQ(banner->picture->name, c.picture);
  }
  const ShotBanner& miss = *h.misspopup->get<ShotBanner>();
  ASSERT_TRUE(miss.postPicture && miss.barPicture);
  EXPECT_EQ(miss.postPicture->name, "popups/post");
  EXPECT_EQ(miss.barPicture->name, "popups/bar");
}

}  // namespace
}  // namespace swtest

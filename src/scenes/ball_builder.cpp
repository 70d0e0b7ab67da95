#include "scenes/ball_builder.h"

#include "looks/ball_outline.h"
#include "looks/ball_trail.h"
#include "match/rotate_around.h"
#include "match/scene_contract.h"
#include "platform/core/palette.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/line_renderer.h"
#include "scenes/pitch_layout.h"
#include "scenes/scene_looks.h"
#include "scoring/how_bouncy.h"
#include "scoring/popup_anim.h"
#include "scoring/shot_banner.h"
#include "scoring/shot_reading.h"

using L = PitchLayout;

namespace {
// The popup objects still slide through the world as they always did (right of the goal to
// x = 0.5, then away), but show nothing there: their banner is drawn on the screen.
constexpr sw::Vec3 kPopupParked{45.0f, 5.4f, 51.0f};
}  // namespace

sw::ObjectRef BallBuilder::popup(sw::Scene& scene, SceneLooks& looks, const char* name,
                                 const char* texture, ShotBanner::Kind kind) {
  auto& p = scene.createTemplate(name);
  p.setPosition(kPopupParked);
  p.add<PopupAnim>();
  auto& banner = p.add<ShotBanner>();
  banner.kind = kind;
  banner.picture = looks.texture(texture);
  if (kind == ShotBanner::Kind::Miss) {
    banner.postPicture = looks.texture("popups/post");
    banner.barPicture = looks.texture("popups/bar");
  }
  return &p;
}

sw::SceneObject& BallBuilder::build(sw::Scene& scene, SceneLooks& looks) {
  auto& ball = scene.createTemplate("Ball");
  ball.setTag(names::kBallTag);
  ball.setPosition(L::kBallHome);

  auto& body = ball.add<sw::RigidBody>();
  body.mass = L::kBallMass;
  body.linearDrag = L::kBallDrag;
  body.angularDrag = L::kBallAngularDrag;
  body.continuousCollision = true;
  ball.add<sw::SphereCollider>(L::kBallRadius).material.friction = 0.25f;

  auto& bouncy = ball.add<HowBouncy>();
  bouncy.bounciness = L::kBallBounciness;
  using Kind = ShotBanner::Kind;
  bouncy.golpopup = popup(scene, looks, "GoalPopup", "popups/goal", Kind::Goal);
  bouncy.misspopup = popup(scene, looks, "MissPopup", "popups/miss", Kind::Miss);
  bouncy.hundred_popup = popup(scene, looks, "Popup100", "popups/100", Kind::Points);
  bouncy.fhundred_popup = popup(scene, looks, "Popup500", "popups/500", Kind::Points);
  bouncy.tenhundred_popup = popup(scene, looks, "Popup1000", "popups/1000", Kind::Points);
  bouncy.tenpopup = popup(scene, looks, "PopupPlus10", "popups/plus10", Kind::Points);

  auto& reading = ball.add<ShotReading>();
  reading.goalLineZ = L::kGoalLineZ;
  reading.mouthHalfWidth = L::kMouthHalfWidth;
  reading.mouthHeight = L::kMouthHeight;
  reading.frameName = names::kGoalFrame;

  // The kick turns it on; a spin you can see on a curling ball.
  auto& spin = ball.add<RotateAround>();
  spin.rotSpeed = 540.0f;
  spin.setEnabled(false);

  // A streak in the game's volt, thin and clear at its tail, as wide as the ball at its head.
  auto& streak = ball.add<sw::LineRenderer>();
  streak.setColors(sw::palette::withAlpha(sw::palette::kVolt, 0.0f),
                   sw::palette::withAlpha(sw::palette::kVolt, 0.8f));
  streak.setWidth(0.03f, 2 * L::kBallRadius);
  ball.add<BallTrail>();

  Look leather;
  leather.texture = "world/ball";
  leather.castsShadow = true;
  looks.part(ball, "ball mesh", Shape::Sphere, leather, sw::Vec3(0.0f),
             sw::Vec3(2 * L::kBallRadius));

  // An outline against the crowd: a navy disc behind the ball, turned to the camera.
  Look halo;
  halo.color = sw::palette::kNavy;
  halo.unlit = true;
  halo.doubleSided = true;
  looks.part(ball, "outline", Shape::Disc, halo, sw::Vec3(0.0f), sw::Vec3(1.0f));
  ball.add<BallOutline>().nearDiameter = 2.8f * L::kBallRadius;
  return ball;
}

#include "scenes/ball_builder.h"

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

using L = PitchLayout;

namespace {
// Popups stand above the goal, facing the kicker: seen from every shot camera and from the
// camera following the ball. They wait on the right and slide in to x = 0.5.
constexpr sw::Vec3 kPopupParked{45.0f, 5.4f, 51.0f};
constexpr sw::Vec3 kPopupSize{5.0f, 2.5f, 1.0f};
}  // namespace

sw::ObjectRef BallBuilder::popup(sw::Scene& scene, SceneLooks& looks, const char* name,
                                 const char* texture) {
  auto& p = scene.createTemplate(name);
  p.setPosition(kPopupParked);
  Look banner;
  banner.texture = texture;
  banner.transparent = true;
  banner.unlit = true;
  looks.paint(p, Shape::Quad, banner);
  p.setLocalScale(kPopupSize);
  p.add<PopupAnim>();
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
  bouncy.golpopup = popup(scene, looks, "GoalPopup", "popups/goal");
  bouncy.misspopup = popup(scene, looks, "MissPopup", "popups/miss");
  bouncy.hundred_popup = popup(scene, looks, "Popup100", "popups/100");
  bouncy.fhundred_popup = popup(scene, looks, "Popup500", "popups/500");
  bouncy.tenhundred_popup = popup(scene, looks, "Popup1000", "popups/1000");
  bouncy.tenpopup = popup(scene, looks, "PopupPlus10", "popups/plus10");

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
  return ball;
}

#include "scenes/path_sandbox_scene.h"

#include "looks/sandbox_hint.h"
#include "match/scene_contract.h"
#include "menus/sandbox_exit.h"
#include "platform/core/camera.h"
#include "platform/core/palette.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/line_renderer.h"
#include "scenes/scene_looks.h"
#include "scenes/stadium_builder.h"
#include "touch/run_path_on_lift.h"

namespace {

using sw::Vec3;

// Larger than a real ball, so it reads clearly from up here.
constexpr float kBallRadius = 0.5f;
constexpr Vec3 kBallHome{0.0f, kBallRadius, 26.0f};
// High over the halfway side of the box, looking down at the grass in front of the goal: the
// whole picture is ground or stands, so a drag never leaves the surfaces the ray can find.
constexpr Vec3 kCameraAt{0.0f, 24.0f, 8.0f};
constexpr float kCameraPitchDegrees = 52.0f;

sw::SceneObject& markerTemplate(sw::Scene& scene, SceneLooks& looks) {
  auto& marker = scene.createTemplate(PathSandboxScene::kMarkerName);
  Look volt;
  volt.color = sw::palette::kVolt;
  volt.castsShadow = true;
  // A mesh only: rays pass markers by, so the path is always drawn on the surface below.
  looks.part(marker, "marker mesh", Shape::Sphere, volt, Vec3(0.0f), Vec3(0.45f));
  return marker;
}

sw::SceneObject& ball(sw::Scene& scene, SceneLooks& looks) {
  auto& ball = scene.create(PathSandboxScene::kBallName);
  ball.setPosition(kBallHome);
  auto& body = ball.add<sw::RigidBody>();
  body.mass = 1.0f;
  body.linearDrag = 0.4f;
  body.angularDrag = 0.8f;
  auto& collider = ball.add<sw::SphereCollider>(kBallRadius);
  collider.material = {0.45f, 0.4f};
  // Drags that start on the ball still draw on the grass under it.
  collider.layer = sw::kIgnoreRaycastLayer;
  Look leather;
  leather.texture = "world/ball";
  leather.castsShadow = true;
  looks.part(ball, "ball mesh", Shape::Sphere, leather, Vec3(0.0f), Vec3(2.0f * kBallRadius));
  return ball;
}

}  // namespace

void PathSandboxScene::build(sw::Scene& scene) {
  SceneLooks looks(scene);
  StadiumBuilder::build(scene, looks);

  auto& camera = scene.create(names::kMainCamera);
  camera.setTag(names::kMainCameraTag);
  camera.setPosition(kCameraAt);
  camera.setEulerAngles({kCameraPitchDegrees, 0.0f, 0.0f});
  auto& lens = camera.add<sw::Camera>();
  lens.fieldOfView = 60.0f;
  lens.farClip = 600.0f;
  lens.clearColor = {0.42f, 0.66f, 0.92f, 1.0f};

  auto& line = scene.create(kLineName).add<sw::LineRenderer>();
  sw::SceneObject& marker = markerTemplate(scene, looks);
  auto& maker = ball(scene, looks).add<RunPathOnLift>();
  maker.objectPathMarker = &marker;
  maker.lineRenderer = &line;

  scene.create("Hint").add<SandboxHint>().text = "DRAG A PATH ON THE GRASS, LIFT TO SEND THE BALL";

  scene.create("Exit").add<SandboxExit>().buttonStyle =
      looks.pictureButton("sandbox menu button", "screen/mainmenu_btn");

  for (const std::string& what : looks.missing())
    scene.fail("Path Sandbox: could not load " + what + "; rebuild the assets (swerve_assets)");
}

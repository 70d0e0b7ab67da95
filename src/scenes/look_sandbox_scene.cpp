#include "scenes/look_sandbox_scene.h"

#include "looks/sandbox_hint.h"
#include "match/scene_contract.h"
#include "menus/sandbox_exit.h"
#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "scenes/goal_builder.h"
#include "scenes/pitch_layout.h"
#include "scenes/scene_looks.h"
#include "scenes/stadium_builder.h"
#include "touch/mouse_lock.h"

namespace {

using L = PitchLayout;

// Eye height over the penalty spot. The view starts level: the turns are composed onto the
// rotation at creation, and a tilted start would roll the horizon as the view yaws.
constexpr float kEyeHeight = 1.7f;

}  // namespace

void LookSandboxScene::build(sw::Scene& scene) {
  SceneLooks looks(scene);
  StadiumBuilder::build(scene, looks);
  GoalBuilder::build(scene, looks);

  auto& camera = scene.create(names::kMainCamera);
  camera.setTag(names::kMainCameraTag);
  camera.setPosition({0.0f, kEyeHeight, L::kGoalLineZ - L::kPenaltySpotDepth});
  auto& lens = camera.add<sw::Camera>();
  lens.fieldOfView = 60.0f;
  lens.farClip = 600.0f;
  lens.clearColor = {0.42f, 0.66f, 0.92f, 1.0f};
  auto& look = camera.add<MouseLock>();
  look.sensitivityX = kSensitivity;
  look.sensitivityY = kSensitivity;

  scene.create("Hint").add<SandboxHint>().text = "DRAG TO LOOK AROUND THE STADIUM";

  scene.create("Exit").add<SandboxExit>().buttonStyle =
      looks.pictureButton("sandbox menu button", "screen/mainmenu_btn");

  for (const std::string& what : looks.missing())
    scene.fail("Look Sandbox: could not load " + what + "; rebuild the assets (swerve_assets)");
}

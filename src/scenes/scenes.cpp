#include "scenes/scenes.h"

#include "match/scene_contract.h"
#include "platform/core/runtime.h"
#include "scenes/ads_content.h"
#include "scenes/game_play_scene.h"
#include "scenes/look_sandbox_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/path_sandbox_scene.h"
#include "scenes/platform_demo_scene.h"

void registerScenes(sw::Runtime& runtime) {
  runtime.registerScene(names::kMainMenuScene, MainMenuScene::build);
  runtime.registerScene(names::kGamePlayScene, GamePlayScene::build);
  // The match's art loads while the menu is shown; a choice made before it is all in waits
  // with the menu's loading indicator turning.
  runtime.loadAhead(names::kMainMenuScene, names::kGamePlayScene);
  // A scene with nothing in it: for checking the host and the trace.
  runtime.registerScene("Empty", [](sw::Scene&) {});
  runtime.registerScene("Platform Demo", buildPlatformDemoScene);
  runtime.registerScene(PathSandboxScene::kName, PathSandboxScene::build);
  runtime.registerScene(LookSandboxScene::kName, LookSandboxScene::build);
  runtime.registerScene(names::kRewardedVideoScene, AdsContent::buildRewardedVideoScene);
}

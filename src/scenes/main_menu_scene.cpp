#include "scenes/main_menu_scene.h"

#include <string>

#include "match/scene_contract.h"
#include "menus/loader.h"
#include "menus/main_menu.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/palette.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "scenes/ads_content.h"
#include "scenes/scene_looks.h"

namespace {

void menuLooks(MainMenu& menu, SceneLooks& looks) {
  menu.btnTimeAttack = looks.pictureButton("time attack", "menu/btn_time_attack");
  menu.btnTargetMode = looks.pictureButton("target mode", "menu/btn_target_mode");
  menu.btnRandomMode = looks.pictureButton("random mode", "menu/btn_random_mode");
  menu.btnQuit = looks.pictureButton("quit yes", "menu/btn_quit_yes");
  menu.btnQuit2 = looks.pictureButton("quit no", "menu/btn_quit_no");
  menu.tryme.name = "tryme";
  menu.contentLabel.name = "content label";
  menu.emptyStyle.name = "empty";
  menu.emptyStyle.alignment = sw::TextAnchor::MiddleCenter;

  menu.bg = looks.texture("menu/bg");
  menu.btnSetting = looks.texture("menu/btnSetting");
  menu.settingBg = looks.texture("menu/settingBg");
  menu.btnHelp = looks.texture("menu/btnHelp");
  menu.help = looks.texture("menu/help");
  menu.helpTex = looks.texture("menu/helpTex");
  menu.musicOn = looks.texture("menu/musicOn");
  menu.musicOff = looks.texture("menu/musicOff");
  menu.soundOn = looks.texture("menu/soundOn");
  menu.soundOff = looks.texture("menu/soundOff");
  menu.quit_bg = looks.texture("menu/quit_bg");
  menu.quit_heading = looks.texture("menu/quit_heading");
  menu.buttonClick = looks.clip("sfx/click");
  menu.gearStyle = looks.pictureButton("settings gear", "menu/gear_disc");
  menu.bestStyle.name = "mode best";
  menu.bestStyle.fontSize = 22.0f;
  menu.bestStyle.bold = true;
  menu.bestStyle.alignment = sw::TextAnchor::MiddleCenter;
  menu.bestStyle.normal.fill = sw::palette::withAlpha(sw::palette::kNavy, 0.85f);
  menu.bestStyle.normal.textColor = sw::palette::kVolt;
}

}  // namespace

void MainMenuScene::build(sw::Scene& scene) {
  SceneLooks looks(scene);

  auto& camera = scene.create("Main Camera");
  camera.setTag(names::kMainCameraTag);
  camera.add<sw::Camera>().clearColor = sw::palette::kNavy;
  // No world to stand over: the navy clear is the whole backdrop, and no frame shades a sky
  // that the menu's picture hides.
  if (auto* renderer = scene.runtime().findModule<sw::Renderer>()) renderer->settings().sky = false;

  looks.musicLoop(names::kBgSound);

  AdsContent::addAdsObject(scene, false);
  AdsContent::addNativePanel(scene);

  auto& menuObject = scene.create(kMenuName);
  menuObject.add<sw::AudioSource>().playOnAwake = false;
  auto& menu = menuObject.add<MainMenu>();
  menuLooks(menu, looks);

  // After the menu: at the same GUI depth, later objects draw on top of the menu's background.
  auto& loader = scene.create(kLoaderName);
  // The size on screens the loader's own table does not know (phones, full HD).
  auto& indicator = loader.add<Loader>();
  indicator.width = kLoaderSize;
  indicator.height = kLoaderSize;
  loader.setActive(false);
  menu.objLoader = &loader;
  // The loader takes its frames by name when it first shows; they are checked now.
  for (int i = 1; i <= names::kLoaderFrames; ++i)
    looks.texture(names::kLoaderFramePrefix + std::to_string(i));

  for (const std::string& m : looks.missing())
    scene.fail(
        m + " could not be loaded; build the assets (cmake --build build --target swerve_assets)");
}

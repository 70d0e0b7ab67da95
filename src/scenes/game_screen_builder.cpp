#include "scenes/game_screen_builder.h"

#include <string>

#include "match/scene_contract.h"
#include "modes/mode_controller.h"
#include "modes/time_attack_mode.h"
#include "platform/audio/audio_source.h"
#include "platform/core/palette.h"
#include "platform/core/scene.h"
#include "scenes/scene_looks.h"
#include "scenes/target_builder.h"

namespace {

using sw::palette::kVolt;
const sw::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void styles(ModeController& mc, SceneLooks& looks) {
  mc.labelStyle.name = "game screen caption";
  mc.labelStyle.fontSize = 28.0f;
  mc.labelStyle.bold = true;
  mc.labelStyle.normal.textColor = kVolt;
  // The captions stand over the crowd while aiming: a navy shadow keeps them readable.
  mc.labelStyle.textShadow = {0.02f, 0.06f, 0.14f, 0.9f};

  mc.valstyle.name = "game screen value";
  mc.valstyle.fontSize = 32.0f;
  mc.valstyle.bold = true;
  mc.valstyle.normal.textColor = kWhite;

  mc.labelLargeStyle = mc.labelStyle;
  mc.labelLargeStyle.name = "game screen large caption";
  mc.labelLargeStyle.fontSize = 44.0f;
  mc.emptyStyle.name = "empty";

  mc.guiSkin = sw::GuiSkin::makeDefault();
  mc.guiSkin.customStyles.resize(7);
  // The pause button's own picture, with the shared pause art's pointed-at and held looks.
  mc.guiSkin.customStyles[0] = looks.pictureButton("pause button", "pause", "screen/pause_btn");
  mc.guiSkin.customStyles[2] = looks.pictureButton("main menu button", "screen/mainmenu_btn");
  mc.guiSkin.customStyles[4] = looks.pictureButton("restart button", "screen/restart_btn");
  mc.guiSkin.customStyles[6] = looks.pictureButton("resume button", "screen/resume_btn");
}

}  // namespace

sw::SceneObject& GameScreenBuilder::build(sw::Scene& scene, SceneLooks& looks,
                                          const TargetSet& targets) {
  auto& o = scene.create(names::kModeControllerObject);
  o.setTag(names::kModeControllerTag);
  o.add<sw::AudioSource>().playOnAwake = false;

  auto& mc = o.add<ModeController>();
  // The popups cover the match HUD, so the game screen draws on top of it.
  mc.guiDepth = -1;
  mc.clok = targets.clock;
  mc.med_target = targets.medium;
  mc.small_target = targets.small;
  mc.target = targets.large;
  mc.plus_ten = targets.plusTen;
  // The HUD plates and popup art the controller takes by name at set-up: missing or damaged,
  // they reject the scene now instead of leaving blanks in the match.
  // No pass draws them (those drawn are asked for again below).
  for (const char* name : ModeController::kHudArt) looks.heldTexture(name);
  mc.first = looks.texture("screen/first");
  mc.pause = looks.texture("pause");
  mc.restart = looks.texture("screen/restart");
  mc.resume = looks.texture("screen/resume");
  mc.mainmenu = looks.texture("screen/mainmenu");
  mc.gamepaused = looks.texture("screen/gamepaused");
  mc.gameover = looks.texture("screen/gameover");
  mc.life = looks.texture("screen/life");
  mc.back_life = looks.texture("screen/back_life");
  mc.score_bg = looks.texture("screen/score_bg");
  mc.time_bg = looks.texture("screen/time_bg");
  mc.caption_bg = looks.texture("screen/caption_bg");
  for (int k = 1; k <= 12; ++k)
    mc.countDownSounds[size_t(k - 1)] = looks.clip("sfx/final_count_" + std::to_string(k));
  mc.gpause = looks.clip("sfx/pause");
  mc.gover = looks.clip("sfx/game_over");
  mc.gresume = looks.clip("sfx/resume");
  mc.newBestBanner = looks.texture("screen/new_best");
  mc.newBestCall = looks.clip("sfx/new_best");
  styles(mc, looks);

  // The fixed time label stands where the clock's "TIME:" caption stands, so it is kept in
  // the scene switched off.
  auto& label = scene.create("TimeAttackMode");
  auto& fixed = label.add<TimeAttackMode>();
  fixed.labelStyle = mc.labelStyle;
  fixed.labelStyle.name = "fixed time label";
  label.setActive(false);
  return o;
}

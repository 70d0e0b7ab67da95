#include "menus/main_menu.h"

#include <algorithm>
#include <string>

#include "match/constants.h"
#include "match/game_mode.h"
#include "match/scene_contract.h"
#include "match/show_ads.h"
#include "match/switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"
#include "platform/core/texture_size.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

namespace {

float width(const sw::TexturePtr& t) {
  return sw::sizeOf(t).w;
}
float height(const sw::TexturePtr& t) {
  return sw::sizeOf(t).h;
}
float halfWidth(const sw::TexturePtr& t) {
  return sw::sizeOf(t).halfW;
}
float halfHeight(const sw::TexturePtr& t) {
  return sw::sizeOf(t).halfH;
}

}  // namespace

bool MainMenu::IsMobile() const {
  const sw::PlatformInfo& p = runtime().platform();
  return p.android || p.iosPhone;
}

void MainMenu::playClick() {
  playEffect(prefs(), source_, buttonClick);
}

// --- start-up and the back key -------------------------------------------------------------

void MainMenu::start() {
  source_ = object().get<sw::AudioSource>();
  input_ = runtime().findModule<sw::Input>();

  native_width = 1280.0f;
  native_height = 800.0f;
  soundOnOff = soundOn;
  musicOnOff = musicOn;
  Constants::SHOULD_SKIP = false;
  // Either switch missing resets both.
  if (prefs().getString(Constants::SOUND).empty() || prefs().getString(Constants::MUSIC).empty()) {
    prefs().setString(Constants::SOUND, names::kOn);
    prefs().setString(Constants::MUSIC, names::kOn);
  }
  soundOnOff = soundIsOn(prefs()) ? soundOn : soundOff;
  isHelpShown = false;
  musicOnOff = switchOn(prefs(), Constants::MUSIC) ? musicOn : musicOff;
  // "ON" leaves the music's mute as the scene has it.
  if (!switchOn(prefs(), Constants::MUSIC)) muteMusicLoop(scene(), names::kBgSound, true);
  for (size_t i = 0; i < bests_.size(); ++i)
    bests_[i] = "BEST " + std::to_string(prefs().getInt(kGameModes[i].highScoreKey));
  requestAdvertisement(*this);
}

void MainMenu::update() {
  if (leaving_ || !input_ || !input_->keyDown(sw::kKeyBack)) return;
  log().debug("Quit Ads");
  isquit = true;
  playClick();
}

// --- the GUI pass --------------------------------------------------------------------------

void MainMenu::onGui() {
  auto* found = runtime().findModule<sw::Gui>();
  if (!found) return;
  sw::Gui& gui = *found;
  gui.scaleToScreen({native_width, native_height});
  yPos = 0;
  gui.drawTexture({0.0f, 0.0f, 1280.0f, 800.0f}, bg);
  if (isquit) {
    quitDialog(gui);
    return;
  }

  // Behind the help panel the menu is shown greyed and takes no clicks.
  if (isHelpShown) gui.setEnabled(false);
  yPos += 200;
  if (gui.button({125.0f, 705.0f, 300.0f, 90.0f}, "", &btnTimeAttack))
    chooseMode(names::kTimeAttackMode);
  settingsButton(gui);
  groupHeight += (targetHeight - groupHeight) * std::clamp(2.0f * time().deltaTime, 0.0f, 1.0f);
  settingsGroup(gui);
  yPos += 140;
  if (gui.button({490.0f, 705.0f, 300.0f, 90.0f}, "", &btnTargetMode))
    chooseMode(names::kTargetMode);
  yPos += 140;
  if (gui.button({860.0f, 705.0f, 300.0f, 90.0f}, "", &btnRandomMode))
    chooseMode(names::kRandomMode);
  modeBests(gui);
  gui.setEnabled(true);

  if (isHelpShown) helpPanel(gui);
}

void MainMenu::chooseMode(const char* mode) {
  // The menu may run on for a few frames while the match loads; one choice is all it takes.
  if (leaving_) return;
  leaving_ = true;
  playClick();
  if (objLoader) objLoader->setActive(true);
  // The platform replaces the scene after this frame; the rest of the pass still runs.
  runtime().loadScene(names::kGamePlayScene);
  Constants::CURRENT_MODE = mode;
  requestAdvertisement(*this);
}

void MainMenu::settingsButton(sw::Gui& gui) {
  if (!gui.button({native_width - 1245.0f, float(yPos + 23), 95.0f, 93.0f}, btnSetting, &gearStyle))
    return;
  playClick();
  const bool wasOpen = isSettingsOpened;
  isSettingsOpened = !wasOpen;
  if (!wasOpen) {
    groupHeight = 0.0f;
    targetHeight = height(settingBg);
  } else {
    targetHeight = 0.0f;
  }
}

void MainMenu::settingsGroup(sw::Gui& gui) {
  // Always drawn at full size: the eased height is kept but nothing reads it.
  gui.beginGroup({25.0f, float(yPos + 80), 95.0f, 260.0f});
  gui.drawTexture({0.0f, 0.0f, 95.0f, 260.0f}, settingBg);
  const float w = width(soundOn), h = height(soundOn);
  if (gui.button({15.0f, 30.0f, w, h}, soundOnOff, &emptyStyle)) soundSwitch();
  if (gui.button({18.0f, 105.0f, w, h}, musicOnOff, &emptyStyle)) musicSwitch();
  if (gui.button({18.0f, 172.0f, w, h}, btnHelp, &emptyStyle)) {
    playClick();
    isHelpShown = true;
  }
  gui.endGroup();
}

void MainMenu::soundSwitch() {
  // Heard only when sound is being switched on.
  if (!soundIsOn(prefs()) && source_ && buttonClick) source_->playOneShot(buttonClick);
  if (soundIsOn(prefs())) {
    soundOnOff = soundOff;
    prefs().setString(Constants::SOUND, names::kOff);
  } else {
    soundOnOff = soundOn;
    prefs().setString(Constants::SOUND, names::kOn);
  }
}

void MainMenu::musicSwitch() {
  playClick();
  if (switchOn(prefs(), Constants::MUSIC)) {
    musicOnOff = musicOff;
    prefs().setString(Constants::MUSIC, names::kOff);
    muteMusicLoop(scene(), names::kBgSound, true);
  } else {
    musicOnOff = musicOn;
    prefs().setString(Constants::MUSIC, names::kOn);
    muteMusicLoop(scene(), names::kBgSound, false);
  }
}

void MainMenu::modeBests(sw::Gui& gui) {
  // The buttons stand at the foot of the screen: the best sits on a tab against each
  // button's top edge, in the order of kGameModes (time attack, targets, random).
  const float left[] = {125.0f, 490.0f, 860.0f};
  for (size_t i = 0; i < bests_.size(); ++i)
    gui.label({left[i] + 60.0f, 668.0f, 180.0f, 34.0f}, bests_[i], &bestStyle);
}

// --- quit dialog and help panel --------------------------------------------------------------

void MainMenu::quitDialog(sw::Gui& gui) {
  gui.box({0.0f, 0.0f, 1280.0f, 800.0f});
  gui.drawTexture(
      {640.0f - halfWidth(quit_bg), 400.0f - halfHeight(quit_bg), width(quit_bg), height(quit_bg)},
      quit_bg);
  gui.drawTexture(
      {640.0f - halfWidth(quit_heading) + 50.0f, 400.0f - halfHeight(quit_heading) - 40.0f,
       width(quit_heading) - 100.0f, height(quit_heading)},
      quit_heading);
  if (gui.button({520.0f, 430.0f, 100.0f, 80.0f}, "", &btnQuit)) {
    // The preferences are on disk already: every change is written when it is made.
    runtime().quit(0);
    return;
  }
  if (gui.button({670.0f, 430.0f, 100.0f, 80.0f}, "", &btnQuit2)) {
    isquit = false;
    playClick();
  }
}

void MainMenu::helpPanel(sw::Gui& gui) {
  const float hw = width(helpTex), hh = height(helpTex);
  gui.beginGroup({(1280.0f - hw) * 0.5f, (800.0f - hh) * 0.5f, hw, hh});
  gui.drawTexture({0.0f, 0.0f, hw, hh}, helpTex);
  if (gui.button({hw - 100.0f, 0.0f, 90.0f, 80.0f}, "", &emptyStyle)) isHelpShown = false;
  scrollPosition = gui.beginScrollView({10.0f, 100.0f, 1010.0f, 440.0f}, scrollPosition,
                                       {0.0f, 0.0f, width(help), height(help)});
  gui.drawTexture({0.0f, 0.0f, width(help), height(help)}, help);
  gui.endScrollView();
  gui.endGroup();
}

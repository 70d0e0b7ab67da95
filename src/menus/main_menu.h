#pragma once
// The menu screen of "Main Menu", drawn in the 1280 x 800 reference resolution: the three mode
// buttons, the settings group with the sound and music switches and the help button, the
// scrollable help panel, and the quit dialog the back key opens. A mode choice shows the
// loader and loads "Game Play"; the switches keep their choice in the preferences.

#include <array>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/core/scene_object.h"
#include "platform/gui/gui_style.h"

namespace sw {
class AudioSource;
class Gui;
class Input;
}  // namespace sw

class MainMenu : public sw::BehaviourOf<MainMenu> {
 public:
  // --- scene-editor fields (read-only to the code) -----------------------------------------
  // The loading indicator's object; inactive until a mode is chosen.
  sw::ObjectRef objLoader;
  // Looks of the three mode buttons.
  sw::GuiStyle btnTimeAttack;
  sw::GuiStyle btnTargetMode;
  sw::GuiStyle btnRandomMode;
  // Looks of the quit dialog's confirm (leave the game) and cancel buttons.
  sw::GuiStyle btnQuit;
  sw::GuiStyle btnQuit2;
  // Not read by the menu.
  sw::GuiStyle tryme;
  // No frame: the image buttons, and the invisible close button of the help panel.
  sw::GuiStyle emptyStyle;
  // Full-screen background.
  sw::TexturePtr bg;
  // Image of the settings button.
  sw::TexturePtr btnSetting;
  // Background of the settings group; its height is the group's open height.
  sw::TexturePtr settingBg;
  // Image of the help button.
  sw::TexturePtr btnHelp;
  // The help text as one image, scrolled at its own size.
  sw::TexturePtr help;
  // Scroll offset of the help text; kept while the menu scene runs.
  sw::Vec2 scrollPosition{0.0f, 0.0f};
  // Music switch images.
  sw::TexturePtr musicOn;
  sw::TexturePtr musicOff;
  // Quit dialog background and heading.
  sw::TexturePtr quit_bg;
  sw::TexturePtr quit_heading;
  // Sound switch images; soundOn's size sizes all three controls of the settings group.
  sw::TexturePtr soundOn;
  sw::TexturePtr soundOff;
  // Frame of the help panel; its size is the panel's.
  sw::TexturePtr helpTex;
  // Not read by the menu.
  sw::GuiStyle contentLabel;
  // Click of the menu's buttons, played on the menu object's own audio source.
  sw::AudioClipPtr buttonClick;
  // The settings gear's disc, which lights up while the gear is pointed at and pressed.
  sw::GuiStyle gearStyle;
  // Each mode's best score, on a tab over its button.
  sw::GuiStyle bestStyle;

  // True on iOS and Android. Nothing in the menu calls it.
  virtual bool IsMobile() const;

  // Start-up: the reference size, the switches from the preferences, the music mute, "ShowAds".
  void start() override;
  // The back key opens the quit dialog.
  void update() override;
  // Draws the screen and handles its input.
  void onGui() override;

 private:
  friend class MainMenuProbe;  // tests read the working state

  // Plays the click when "Sound" is exactly "ON".
  void playClick();
  // Shows the loader, loads "Game Play" with mode `mode` and asks for an advertisement.
  void chooseMode(const char* mode);
  void settingsButton(sw::Gui& gui);
  void settingsGroup(sw::Gui& gui);
  void soundSwitch();
  void musicSwitch();
  // The confirm button quits at once; the cancel button is then not handled.
  void quitDialog(sw::Gui& gui);
  void helpPanel(sw::Gui& gui);
  // Each mode's best, read at start-up, on a tab over its button.
  void modeBests(sw::Gui& gui);

  sw::AudioSource* source_ = nullptr;
  sw::Input* input_ = nullptr;
  // A mode is chosen: the menu waits for the match to load and takes no more choices.
  bool leaving_ = false;

  float native_width = 0.0f;
  float native_height = 0.0f;
  int yPos = 0;
  bool isSettingsOpened = false;
  sw::TexturePtr musicOnOff;
  sw::TexturePtr soundOnOff;
  float targetHeight = 0.0f;
  float groupHeight = 0.0f;
  bool isHelpShown = false;
  bool isquit = false;
  // "BEST 1200" for each mode, formatted at start-up.
  std::array<std::string, 3> bests_;
};

#pragma once
// The behaviour on the "ModeController" object of "Game Play": applies the rules of the chosen
// mode, ends the match, keeps the best scores and draws the game screen (score panel, clock or
// progress bar, first-play overlay, pause button, pause and game-over popups).
//
// Set-up arranges the targets of the mode; each frame sets the time scale and applies the
// outcome flags; the time-attack clock runs in the GUI pass, so the layout and the drawing pass
// each take half of the frame's time off it.

#include <array>
#include <span>
#include <string>

#include "match/game_mode.h"
#include "match/shared_state.h"
#include "modes/screen_text.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/core/scene_object.h"
#include "platform/gui/gui_skin.h"
#include "platform/gui/gui_style.h"

namespace sw {
class AudioSource;
class Gui;
}  // namespace sw

// Its class-level fields are ModeControllerShared's (match/shared_state.h).
class ModeController : public sw::BehaviourOf<ModeController>, public ModeControllerShared {
 public:
  // --- scene-editor fields and working values, in the order the scene editor lists them -----
  // Not read by any behaviour.
  int startingTime = 59;
  // Time-attack clock: seconds left; the scene may give another start value.
  float rem_time = 120.0f;
  // Top edge of the score panel (20 in time attack, 50 otherwise), set by the match screen.
  int wid = 0;
  // Written next to wid; not read.
  int heit = 0;
  // Best scores read at set-up.
  int time_high = 0;
  int target_high = 0;
  int random_high = 0;
  // Best score of the current mode, shown as "BEST:".
  int high = 0;
  // Not used.
  int fta = 0, ftm = 0, frm = 0;
  // GUI passes left for the "10% Increase" label.
  int cnt = 50;
  // Captions, the popups' score line and the "10% Increase" label.
  sw::GuiStyle labelStyle;
  // Numbers.
  sw::GuiStyle valstyle;
  // Not used.
  sw::GuiStyle labelLargeStyle, emptyStyle;
  // The clock object, the medium, small and large targets and the bonus object.
  sw::ObjectRef clok, med_target, small_target, target, plus_ten;
  // Custom styles 0 (pause), 2 (main menu), 4 (restart) and 6 (resume) draw the buttons.
  sw::GuiSkin guiSkin;
  // Reference resolution, set at set-up.
  float native_width = 0.0f;
  float native_height = 0.0f;
  // First-play instruction overlay.
  sw::TexturePtr first;
  // Their pixel sizes set the sizes of the matching buttons.
  sw::TexturePtr pause, restart, resume;
  // Headline images of the two popups.
  sw::TexturePtr gamepaused, gameover;
  // Its pixel size sets the size of the main-menu buttons.
  sw::TexturePtr mainmenu;
  // Filled and empty parts of the progress bar.
  sw::TexturePtr life, back_life;
  // Backgrounds of the score values and of the time value.
  sw::TexturePtr score_bg, time_bg;
  // Under the captions, so they read over the crowd on every screen.
  sw::TexturePtr caption_bg;
  // Set at set-up; not read.
  sw::Rect boxWindow;
  // Clip k - 1 plays when k whole seconds are left on the time-attack clock (k = 12 to 1).
  std::array<sw::AudioClipPtr, 12> countDownSounds{};
  // Pause, game-over and resume sounds.
  sw::AudioClipPtr gpause, gover, gresume;
  // A beaten best: its banner over the game-over headline, and its call after the jingle.
  sw::TexturePtr newBestBanner;
  sw::AudioClipPtr newBestCall;
  // Not used.
  int currentScore = 0;

  // --- operations --------------------------------------------------------------------------
  // The countdown has ended: play time starts. The argument is not used.
  void StartPlaying(const std::string& val);
  // A replay has started: the next miss outcome is not counted.
  void replayy();
  // "RandomMode": the bar's drain, once a second of play.
  void func_name();
  // Running on an Android device or an iPhone. Nothing calls it.
  bool IsMobile() const;

  std::span<const sw::Method> methods() const override;

  void start() override;
  void update() override;
  void onGui() override;
  // The program went to the background or lost focus: a match in play pauses.
  void onApplicationPause(bool paused) override;

  // The art set-up takes by name, which the scene loads and checks as it is built.
  static constexpr const char* kHudArt[] = {
      "btnScore", "btnLastScore", "btnBallsLeft", "btnTimeLeft", "popupGameOver",
      "resume",   "pause",        "on",           "off",         "backButton"};

 private:
  friend class ModeControllerProbe;  // tests read the working state

  // The match ends by the rule of `mode`, storing a beaten best score.
  void gameOver(GameMode mode);
  // The field the best score of `mode` is read into at set-up; null for None.
  int* bestScore(GameMode mode);
  // A replay runs or the replay camera-choice panel is open.
  static bool replayView();
  // Plays a clip once on the own audio source while "Sound" is "ON".
  void playClip(const sw::AudioClipPtr& clip);
  // The pause button is drawn: play runs, nothing is over and no replay is on screen.
  bool pauseButtonShown() const;
  void pauseMatch();
  // The call of a beaten best, after the game-over jingle.
  sw::Routine celebrate();

  // The GUI pass (mode_controller_gui.cpp).
  void pauseButton();
  void gameOverPopup();
  // The mode's best under the score line, and "NEW BEST!" when it was beaten.
  void bestLines();
  void pausePopup();
  void matchScreen();
  void firstPlayHint();
  void timeAttackClock();
  void drawClock();
  void progressBar(bool increaseLabel);
  void scorePanel();
  void toMainMenu();
  void restartScene();

  sw::AudioSource* source_ = nullptr;
  sw::Gui* gui_ = nullptr;
  ScreenText text_;

  // Filled at set-up from resources by name (kHudArt); no GUI pass draws them.
  sw::TexturePtr scoreTex, lastScoreTex, ballsLeftTex, timeLeftTex, popBgTex, btnResume, btnPause,
      btnBack, btnPlayPause, onBtnTex, offBtnTex, onOffTex;
  // A replay started since the last miss outcome: the next miss is ignored.
  bool repp = false;
  // The "10% Increase" label is due.
  bool tenper = false;
  // Cleared at set-up; not read.
  bool isScoreSet = false;
  // Main menu was chosen from the pause popup: the time scale is left at 1.
  bool leavingForMenu_ = false;
  // The match that ended beat the mode's best; the best the game-over popup shows.
  bool newBest_ = false;
  int bestShown_ = 0;
  // Game seconds since the game-over popup appeared (its banner pulses).
  float overAge_ = 0.0f;
};

// ModeController's GUI pass: the game screen. Rectangles are in the 1280 x 800 reference
// space (W x H), scaled to the screen at the start of the pass.

#include <algorithm>
#include <cmath>

#include "match/constants.h"
#include "match/game_mode.h"
#include "match/scene_contract.h"
#include "match/show_ads.h"
#include "modes/mode_controller.h"
#include "platform/core/runtime.h"
#include "platform/core/texture_size.h"
#include "platform/gui/gui.h"

namespace {

// Custom styles of guiSkin that draw the buttons.
constexpr int kPauseStyle = 0;
constexpr int kMainMenuStyle = 2;
constexpr int kRestartStyle = 4;
constexpr int kResumeStyle = 6;

using sw::sizeOf;

}  // namespace

void ModeController::onGui() {
  if (!gui_) return;
  gui_->scaleToScreen({native_width, native_height});

  if (pauseButtonShown()) pauseButton();
  if (isGameOver)
    gameOverPopup();
  else if (!isGamePaused)
    matchScreen();
  else
    pausePopup();
}

void ModeController::pauseButton() {
  const auto p = sizeOf(pause);
  const sw::Rect at{native_width - p.w - 30.0f, native_height - p.h - 30.0f, p.w, p.h};
  if (gui_->button(at, "", guiSkin.custom(kPauseStyle))) pauseMatch();
}

void ModeController::gameOverPopup() {
  const float W = native_width, H = native_height;
  const auto g = sizeOf(gameover), m = sizeOf(mainmenu), r = sizeOf(restart);
  gui_->box({0.0f, 0.0f, W, H});
  gui_->label({W * 0.5f - 200.0f, 600.0f, W, H}, text_.scoreLine(GameControllerShared::score),
              &labelStyle);
  gui_->drawTexture({W * 0.5f - g.halfW, H * 0.5f - g.halfH - 60.0f, g.w, g.h}, gameover);
  bestLines();
  if (gui_->button({W * 0.5f - m.w - 300.0f, 450.0f, m.w, m.h + 20.0f}, "",
                   guiSkin.custom(kMainMenuStyle))) {
    toMainMenu();
    return;
  }
  if (gui_->button({W * 0.5f + 350.0f, 450.0f, r.w, r.h + 25.0f}, "",
                   guiSkin.custom(kRestartStyle))) {
    restartScene();
    requestAdvertisement(*this);
  }
}

void ModeController::bestLines() {
  const float W = native_width;
  gui_->label({W * 0.5f - 200.0f, 648.0f, W, 50.0f}, text_.bestLine(bestShown_), &labelStyle);
  if (!newBest_) return;
  // Pops in, then beats slowly while the popup stays.
  overAge_ += time().deltaTime * 0.5f;
  const float in = std::min(overAge_ / 0.25f, 1.0f);
  const float s = (0.5f + 0.5f * in) * (1.0f + 0.04f * std::sin(overAge_ * 5.0f));
  const auto b = sizeOf(newBestBanner);
  const float w = b.w * 0.75f * s, h = b.h * 0.75f * s;
  gui_->drawTexture({W * 0.5f - w * 0.5f, 200.0f - h * 0.5f, w, h}, newBestBanner);
}

void ModeController::pausePopup() {
  const float W = native_width, H = native_height;
  playgame = false;
  const auto g = sizeOf(gameover), m = sizeOf(mainmenu), s = sizeOf(resume), r = sizeOf(restart);
  gui_->box({0.0f, 0.0f, W, H});
  gui_->label({W * 0.5f - 200.0f, 600.0f, W, H}, text_.scoreLine(GameControllerShared::score),
              &labelStyle);
  // Placed and sized from the game-over headline, 20 taller.
  gui_->drawTexture({W * 0.5f - g.halfW, H * 0.5f - g.halfH - 110.0f, g.w, g.h + 20.0f},
                    gamepaused);
  if (gui_->button({W * 0.5f - m.halfW - 350.0f, 450.0f, m.w, m.h + 20.0f}, "",
                   guiSkin.custom(kMainMenuStyle))) {
    toMainMenu();
    // The pause leaves the time scale at 0 and nothing in the menu sets it back.
    runtime().setTimeScale(1.0f);
    leavingForMenu_ = true;
    return;
  }
  if (gui_->button({W * 0.5f - s.halfW, 450.0f, s.w, s.h + 20.0f}, "",
                   guiSkin.custom(kResumeStyle))) {
    playgame = true;
    log().debug("Resume Pressed");
    isGamePaused = false;
    playClip(gresume);
    requestAdvertisement(*this);
    return;
  }
  if (gui_->button({W * 0.5f - r.halfW + 300.0f, 450.0f, r.w + 10.0f, r.h + 25.0f}, "",
                   guiSkin.custom(kRestartStyle)))
    restartScene();
}

void ModeController::toMainMenu() {
  log().debug("Main Menu Ads");
  runtime().loadScene(names::kMainMenuScene);
  requestAdvertisement(*this);
}

void ModeController::restartScene() {
  runtime().loadScene(runtime().sceneName());
  log().debug("Restart Ads");
}

// --- the match screen ----------------------------------------------------------------------------

void ModeController::matchScreen() {
  const GameMode mode = currentGameMode();
  if (mode != GameMode::None) {
    const bool timeAttack = mode == GameMode::TimeAttack;
    if (playgame && prefs().getInt(gameModeKeys(mode).firstKick) == 0) firstPlayHint();
    wid = timeAttack ? 20 : 50;
    heit = timeAttack ? 70 : 100;
    if (timeAttack)
      timeAttackClock();
    else
      progressBar(mode == GameMode::Target);
    high = *bestScore(mode);
  }
  scorePanel();
}

void ModeController::firstPlayHint() {
  // Over the lower half, between the goal and the ball, at one reference pixel a pixel: the
  // goal and its targets stay in sight, and the flick it draws is the flick to make.
  const auto f = sizeOf(first);
  gui_->drawTexture({(native_width - f.w) * 0.5f, native_height - f.h - 52.0f, f.w, f.h}, first);
}

void ModeController::timeAttackClock() {
  if (!playgame) {
    // Waiting for the countdown: the clock stands still.
    if (!replayView()) drawClock();
    return;
  }
  if (rem_time > 1.0f && !replayView()) {
    // Half a frame per pass: the layout and the drawing pass together take one frame.
    rem_time -= time().deltaTime * 0.5f;
    drawClock();
    const int s = int(std::floor(std::fmod(rem_time, 60.0f)));
    const int m = int(std::floor(rem_time / 60.0f));
    if (m == 0 && s >= 1 && s <= 12 && s != cd_num) {
      cd_num = s;
      playClip(countDownSounds[size_t(s - 1)]);
    }
  }
  if (playgame && rem_time <= 1.0f) gameOver(GameMode::TimeAttack);
}

void ModeController::drawClock() {
  const float W = native_width;
  gui_->drawTexture({W - 160.0f, 90.0f, 160.0f, 70.0f}, time_bg);
  gui_->drawTexture({W - 122.0f, 16.0f, 120.0f, 44.0f}, caption_bg);
  gui_->label({W - 110.0f, 20.0f, 110.0f, 50.0f}, "TIME:", &labelStyle);
  gui_->label({W - 130.0f, 100.0f, 130.0f, 50.0f}, text_.clock(rem_time), &valstyle);
}

void ModeController::progressBar(bool increaseLabel) {
  if (replayView()) return;
  const float W = native_width, H = native_height;
  gui_->drawTexture({0.0f, H - 30.0f, W, 30.0f}, back_life);
  gui_->drawTexture({0.0f, H - 30.0f, prog, 30.0f}, life);
  if (!increaseLabel || !tenper || cnt > 50) return;
  gui_->label({prog, H - 80.0f, 50.0f, 30.0f}, "10% Increase", &labelStyle);
  if (--cnt == 0) {
    cnt = 50;
    tenper = false;
  }
}

void ModeController::scorePanel() {
  if (replayView()) return;
  const float y = float(wid);
  gui_->drawTexture({0.0f, y + 60.0f, 220.0f, 65.0f}, score_bg);
  gui_->drawTexture({0.0f, y + 200.0f, 220.0f, 65.0f}, score_bg);
  gui_->drawTexture({4.0f, y - 4.0f, 150.0f, 44.0f}, caption_bg);
  gui_->drawTexture({4.0f, y + 136.0f, 150.0f, 44.0f}, caption_bg);
  gui_->label({20.0f, y, 400.0f, 50.0f}, "SCORE:", &labelStyle);
  gui_->label({20.0f, y + 70.0f, 400.0f, 50.0f}, text_.points(GameControllerShared::score),
              &valstyle);
  gui_->label({20.0f, y + 140.0f, 400.0f, 50.0f}, "BEST:", &labelStyle);
  gui_->label({20.0f, y + 210.0f, 400.0f, 50.0f}, text_.points(high), &valstyle);
}

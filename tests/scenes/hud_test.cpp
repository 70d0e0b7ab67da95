// The match HUD in each state of a shot, drawn by the real GUI in "Game Play": which widgets
// the match camera draws, where, and that taps on them reach them through the Input module.

#include "hud_fixture.h"

namespace swtest {
namespace {

using Summary = std::vector<std::string>;
using nlohmann::json;

json rect(float x, float y, float w, float h) {
  return json::array({x, y, w, h});
}

// Before the countdown ends only the countdown image shows: the intro's, then each step's.
class HudIntro : public HudFixture {
 protected:
  void SetUp() override { GamePlayFixture::SetUp(); }  // the match is not started
};

TEST_F(HudIntro, OnlyTheCountdownImageUntilPlayBegins) {
  ASSERT_NO_FATAL_FAILURE(load());
  stepSeconds(3.0f);
  EXPECT_EQ(hudSummary(), (Summary{"texture countdown/ready"}));
  EXPECT_EQ(widget("countdown/ready")["rect"], rect(490, 250, 300, 300));

  tap({640.0f, 400.0f});  // skips the intro; the countdown's first step comes 1 s later
  stepSeconds(1.1f);
  EXPECT_EQ(hudSummary(), (Summary{"texture countdown/3"}));
  stepSeconds(3.0f);
  EXPECT_EQ(hudSummary(), (Summary{"texture countdown/go"}));
  // Play has begun: the mode controller's answer to "StartPlaying" brings the wind indicator.
  stepSeconds(1.0f);
  EXPECT_TRUE(ModeController::playgame);
  const Summary inPlay = hudSummary();
  ASSERT_EQ(inPlay.size(), 4u) << ::testing::PrintToString(inPlay);
  EXPECT_TRUE(inPlay[0] == "texture hud/wind_left" || inPlay[0] == "texture hud/wind_rite")
      << inPlay[0];
  EXPECT_EQ(inPlay[1].rfind("label ", 0), 0u) << inPlay[1];
  EXPECT_EQ(inPlay[2], "box swing scale");
  EXPECT_EQ(inPlay[3], "box swing strength bar");
}

class Hud : public HudFixture {
 protected:
  // Play runs as the mode controller's answer to "StartPlaying" leaves it.
  void play() {
    ModeController::playgame = true;
    step();
  }
};

TEST_F(Hud, WindIndicatorOnTheSideOfTheSwingWithItsStrength) {
  struct Case {
    int swingType;
    float swingFactor;
    const char* texture;
    json at;
    const char* text;
    json labelAt;
  };
  const Case cases[] = {
      // Drifting towards positive x: the arrow on the left.
      {1, 1.07f, "hud/wind_rite", rect(20, 340, 260, 120), "1.07", rect(20, 340, 215, 120)},
      // Towards negative x: on the right, the label inset from the arrow's tip.
      {0, 2.05f, "hud/wind_left", rect(1000, 340, 260, 120), "2.04", rect(1050, 340, 205, 120)},
      {0, 0.0f, "hud/wind_left", rect(1000, 340, 260, 120), "0.00", rect(1050, 340, 205, 120)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GamePlayProbe::setSwing(gc(), c.swingType, c.swingFactor);
    play();
    EXPECT_EQ(hudSummary(),
              (Summary{std::string("texture ") + c.texture, std::string("label ") + c.text,
                       "box swing scale", "box swing strength bar"}));
    EXPECT_EQ(widget(c.texture)["rect"], c.at);
    EXPECT_EQ(widget("swing strength")["rect"], c.labelAt);
    // The scale under the number: its track stands for the strongest swing (3), its fill for
    // this one.
    const json track = widget("swing scale")["rect"], fill = widget("swing strength bar")["rect"];
    const float labelX = c.labelAt[0].get<float>(), labelW = c.labelAt[2].get<float>();
    EXPECT_NEAR(track[0].get<float>(), labelX + labelW * 0.22f, 0.01f);
    EXPECT_NEAR(track[2].get<float>(), labelW * 0.56f, 0.01f);
    EXPECT_EQ(fill[0], track[0]);
    EXPECT_NEAR(fill[2].get<float>(), track[2].get<float>() * c.swingFactor / 3.0f, 0.01f);
  }
}

TEST_F(Hud, NothingOfThePlayWhilePausedOverOrBeforePlay) {
  ASSERT_NO_FATAL_FAILURE(shotThenNextBall());
  GamePlayProbe::setSwing(gc(), 1, 1.5f);
  play();
  EXPECT_EQ(hudSummary(), (Summary{"button hud/replay_btn", "texture hud/wind_rite", "label 1.50",
                                   "box swing scale", "box swing strength bar"}));
  EXPECT_EQ(widget(kReplayButton)["rect"], rect(1130, 510, 120, 120));

  // Pause and game over hide both; only the wind indicator waits for play.
  struct Case {
    const char* what;
    bool* flag;
    bool value;
    Summary shown;
  };
  const Case cases[] = {
      {"paused", &ModeController::isGamePaused, true, {}},
      {"over", &ModeController::isGameOver, true, {}},
      {"play not running", &ModeController::playgame, false, {"button hud/replay_btn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *c.flag = c.value;
    step();
    EXPECT_EQ(hudSummary(), c.shown);
    *c.flag = !c.value;
  }
}

TEST_F(Hud, PanelThenBadgeThroughTaps) {
  ASSERT_NO_FATAL_FAILURE(shotThenNextBall());
  play();
  tapOn(widget(kReplayButton));
  // The release also reached OnTouchEnd, which hid the button: only the panel is left.
  EXPECT_TRUE(GameController::showReplyCams);
  EXPECT_FALSE(GameController::rep_button);
  EXPECT_EQ(hudSummary(), (Summary{"box box", "texture hud/replay_large", "button left camera",
                                   "button top camera", "button rite camera"}));
  EXPECT_EQ(widget("box")["rect"], rect(0, 0, 1280, 800));
  EXPECT_EQ(widget("hud/replay_large")["rect"], rect(340, 280, 600, 120));
  EXPECT_EQ(widget("left camera")["rect"], rect(340, 450, 160, 160));
  EXPECT_EQ(widget("top camera")["rect"], rect(560, 450, 160, 160));
  EXPECT_EQ(widget("rite camera")["rect"], rect(810, 450, 160, 160));

  tapOn(widget("top camera"));
  EXPECT_EQ(hudSummary(), (Summary{"texture hud/replay_small"}));
  EXPECT_EQ(widget("hud/replay_small")["rect"], rect(1060, 20, 200, 64));
  stepSeconds(1.0f);
  EXPECT_EQ(hudSummary(), (Summary{"texture hud/replay_small"}));
}

// On a 1920x1080 screen the reference space stretches by (1.5, 1.35): the replay button's
// 120x120 rectangle covers 180x162 pixels, and a tap there hits it while one just beside it
// does not.
class HudWide : public HudFixture {
 protected:
  void SetUp() override {
    rt.setScreenSize({1920.0f, 1080.0f});
    HudFixture::SetUp();
  }
};

TEST_F(HudWide, ReferenceRectanglesScaleToTheScreenAndTapsHitThem) {
  ASSERT_NO_FATAL_FAILURE(shotThenNextBall());
  const json button = widget(kReplayButton);
  EXPECT_EQ(button["rect"], rect(1130, 510, 120, 120));
  EXPECT_EQ(button["screen"], rect(1695, 688.5f, 180, 162));

  // Just left of the button's screen rectangle, though inside its unscaled reference one.
  tap({1690.0f, 1080.0f - 760.0f});
  EXPECT_FALSE(GameController::showReplyCams);
  // Every release hides the button; the next outcome would bring it back.
  GameController::rep_button = true;
  step();
  tapOn(widget(kReplayButton));
  EXPECT_TRUE(GameController::showReplyCams);
}

}  // namespace
}  // namespace swtest

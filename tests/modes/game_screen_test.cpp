// The game screen as a player meets it in "Game Play": the pause button and the two popups
// clicked through the Input module and the GUI's click rule, the time scale they leave, the
// first-play overlay, the "10% Increase" label and what the replay view hides.

#include <gtest/gtest.h>

#include "game_screen_fixture.h"

namespace swtest {
namespace {

// Plays the pause, game-over and first-play parts of a match by taps and swipes, then checks the
// widgets drawn, ModeController's static flags, the time scale and the trace. Tests that count
// logs, messages or clips take a mark() just before the action, so earlier records stay out of the
// count. Widgets come from the last drawing pass, so a flag set directly shows on screen only
// after a step(). The mode and several flags are statics shared by successive matches, which is
// why newMatch() writes its two before the match starts.
class GameScreen : public GameScreenFixture {
 protected:
  void SetUp() override {
    // The check below has to see whatever the base set-up registered, so the base runs first; a
    // menu scene that is already there is kept.
    GameScreenFixture::SetUp();
    // "Main Menu" comes with the menu; until then a stand-in, so leaving can be seen.
    if (!rt.hasScene(names::kMainMenuScene))
      rt.registerScene(names::kMainMenuScene, [](sw::Scene& s) { s.create("Menu Stand-in"); });
  }
  sw::SceneObject* ball() { return GamePlayProbe::ball(gc()); }
  // A match chosen from the menu, which clears the intro-skip flag.
  void newMatch(const char* mode) {
    // Both values are static and would carry over from an earlier match in the same test, so they
    // are written before startMatch(). A fatal assertion in a helper leaves only that helper,
    // hence the ASSERT_NO_FATAL_FAILURE around the calls.
    Constants::CURRENT_MODE = mode;
    Constants::SHOULD_SKIP = false;
    startMatch();
  }
};

TEST_F(GameScreen, PauseStopsTheBallAndTheWaitsResumeGoesOnMainMenuLeavesTimeRunning) {
  ASSERT_NO_FATAL_FAILURE(startMatch());
  ASSERT_TRUE(shows("style", "pause button"));
  swipe({0.0f, 180.0f});
  ASSERT_TRUE(GamePlayProbe::kicked(gc()));
  step(10);
  const size_t before = mark();
  tapButton(Buttons::pause);
  EXPECT_TRUE(ModeController::isGamePaused);
  EXPECT_EQ(logsSince(before, "Pause Button Ads"), 1);
  EXPECT_EQ(messagesSince(before, names::kShowAds), 1);
  // Comparing the whole list also rejects a second clip or a different one, not just a missing
  // pause sound.
  EXPECT_EQ(clipsSince(before), std::vector<std::string>{"sfx/pause"});
  EXPECT_FALSE(shows("style", "pause button")) << "hidden once the popup is up";
  EXPECT_TRUE(shows("texture", "screen/gamepaused"));

  // The ball in flight hangs where it is, and its outcome's two-second wait does not run.
  sw::ObjectRef flying(ball());
  const sw::Vec3 at = flying->position();
  // Five seconds is well past the two-second wait, so a wait that ignored the time scale would
  // have raised the outcome by now.
  stepSeconds(5.0f);
  EXPECT_EQ(rt.time().timeScale, 0.0f);
  // The next line dereferences the reference, so a ball that is gone must stop the test here.
  ASSERT_TRUE(flying);
  EXPECT_EQ(flying->position(), at);
  EXPECT_EQ(raisedOutcome(), Outcome::None);
  EXPECT_FALSE(ModeController::playgame) << "cleared by every pass of the popup";

  const size_t resumed = mark();
  tapButton(Buttons::resume);
  EXPECT_FALSE(ModeController::isGamePaused);
  EXPECT_TRUE(ModeController::playgame);
  EXPECT_EQ(logsSince(resumed, "Resume Pressed"), 1);
  EXPECT_EQ(messagesSince(resumed, names::kShowAds), 1);
  EXPECT_EQ(clipsSince(resumed), std::vector<std::string>{"sfx/resume"});
  // The flags are checked right after the tap, but the time scale only after one more frame.
  step();
  EXPECT_EQ(rt.time().timeScale, 1.0f);
  EXPECT_TRUE(untilOutcome()) << "the shot goes on to its outcome";

  tapButton(Buttons::pause);
  step(3);
  EXPECT_EQ(rt.time().timeScale, 0.0f);
  // The earlier pause and resume taps each sent a show-ads message; a fresh mark keeps them out of
  // this count.
  const size_t left = mark();
  tapButton(Buttons::pausedMainMenu);
  EXPECT_EQ(logsSince(left, "Main Menu Ads"), 1);
  EXPECT_EQ(messagesSince(left, names::kShowAds), 1);
  step(3);
  EXPECT_EQ(rt.sceneName(), names::kMainMenuScene);
  EXPECT_EQ(rt.time().timeScale, 1.0f) << "the menu has nothing that sets it back";
}

TEST_F(GameScreen, RestartFromThePausePopupSendsNoAdsAndStartsAFreshMatch) {
  ASSERT_NO_FATAL_FAILURE(startMatch());
  tapButton(Buttons::pause);
  // Taken after the pause tap, which sends a show-ads message itself, so that the zero below
  // speaks for the restart button alone.
  const size_t from = mark();
  tapButton(Buttons::pausedRestart);
  step();
  EXPECT_EQ(logsSince(from, "Restart Ads"), 1);
  // The "Restart Ads" log line does not imply a message: here it comes alone, while the same text
  // from the game-over popup comes with one show-ads message.
  EXPECT_EQ(messagesSince(from, names::kShowAds), 0);
  EXPECT_EQ(records("scene", from).size(), 1u);
  EXPECT_FALSE(ModeController::isGamePaused);
  EXPECT_FALSE(ModeController::playgame) << "the new match waits for its countdown";
  step();
  EXPECT_EQ(rt.time().timeScale, 1.0f);
}

TEST_F(GameScreen, TheGameOverPopupsButtonsEachSendAdsOnce) {
  for (const bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "restart" : "main menu");
    ASSERT_NO_FATAL_FAILURE(newMatch(names::kTargetMode));
    // Target mode starts with the bar at 640 and a miss costs 128, so exactly five misses empty
    // it. Each shot waits for a kickable ball first, and untilOutcome() runs one extra frame so
    // that the miss has been handled.
    for (int shot = 0; shot < 5; ++shot) {
      ASSERT_TRUE(untilKickable());
      ASSERT_NO_FATAL_FAILURE(missWide());
      ASSERT_TRUE(untilOutcome());
    }
    ASSERT_TRUE(ModeController::isGameOver);
    EXPECT_TRUE(shows("text", "YOUR SCORE IS 0 PTS"));
    EXPECT_TRUE(shows("texture", "screen/gameover"));
    EXPECT_FALSE(shows("style", "pause button"));
    // The end of a target match sends a show-ads message of its own, so the mark must come after
    // it to count only the button's.
    const size_t from = mark();
    tapButton(restart ? Buttons::overRestart : Buttons::overMainMenu);
    EXPECT_EQ(logsSince(from, restart ? "Restart Ads" : "Main Menu Ads"), 1);
    EXPECT_EQ(messagesSince(from, names::kShowAds), 1);
    step();
    EXPECT_EQ(rt.sceneName(), restart ? names::kGamePlayScene : names::kMainMenuScene);
  }
}

TEST_F(GameScreen, LeavingTheForegroundPausesPlayQuietlyAndTheReturnShowsThePopup) {
  ASSERT_NO_FATAL_FAILURE(load());
  stepSeconds(2.0f);
  rt.applicationPaused(true);  // during the intro: nothing to pause
  rt.applicationPaused(false);
  EXPECT_FALSE(ModeController::isGamePaused);

  ASSERT_NO_FATAL_FAILURE(newMatch(names::kTargetMode));
  const size_t from = mark();
  rt.applicationPaused(true);
  // No step() runs between the call and these checks: the application callback itself has to set
  // the flag and stop time, without waiting for a frame.
  EXPECT_TRUE(ModeController::isGamePaused);
  EXPECT_EQ(rt.time().timeScale, 0.0f) << "stopped before the next frame counts the time away";
  rt.applicationPaused(false);
  step();
  EXPECT_TRUE(ModeController::isGamePaused);
  EXPECT_TRUE(shows("texture", "screen/gamepaused"));
  EXPECT_EQ(messagesSince(from, names::kShowAds), 0);
  EXPECT_TRUE(clipsSince(from).empty()) << "no pause sound";
  tapButton(Buttons::resume);
  EXPECT_FALSE(ModeController::isGamePaused);
}

TEST_F(GameScreen, FirstPlayOverlayShowsUntilTheFirstKickInThatModeIsStored) {
  ASSERT_NO_FATAL_FAILURE(load());
  stepSeconds(2.0f);
  EXPECT_FALSE(shows("texture", "screen/first")) << "not before the countdown ends";
  ASSERT_NO_FATAL_FAILURE(startMatch());
  EXPECT_TRUE(shows("texture", "screen/first"));
  swipe({0.0f, 180.0f});
  // The kick itself writes the preference, so it can be read at once; the overlay needs the step()
  // below, because shows() looks at widgets already drawn.
  EXPECT_EQ(rt.prefs().getInt(names::kTargetFirstKick), 1);
  step();
  EXPECT_FALSE(shows("texture", "screen/first"));

  ASSERT_NO_FATAL_FAILURE(newMatch(names::kTargetMode));
  EXPECT_FALSE(shows("texture", "screen/first")) << "never again in this mode";

  ASSERT_NO_FATAL_FAILURE(newMatch(names::kRandomMode));
  EXPECT_TRUE(shows("texture", "screen/first")) << "another mode has its own first kick";
}

TEST_F(GameScreen, TenPercentLabelShowsFor50PassesAfterAHitAndASecondHitDoesNotRestartIt) {
  ASSERT_NO_FATAL_FAILURE(startMatch());
  // A clean hit on the large target held still in the middle, from the first ball's spot.
  auto* large = scene().find(names::kTargetLarge);
  large->get<TargetMoving>()->setEnabled(false);
  large->setPosition({0.0f, PitchLayout::kLargeHome.y, PitchLayout::kLargeHome.z});
  GamePlayProbe::setSwing(gc(), 0, 0.0f);
  swipe({0.0f, 150.0f});
  ASSERT_TRUE(GamePlayProbe::kicked(gc()));

  int drawn = 0;
  bool secondHit = false;
  // The limit lets a shot that never reaches the target end the loop and fail on secondHit instead
  // of running for ever.
  for (int frame = 0; frame < 400; ++frame) {
    // Ten frames into the label, a second hit (its flag raised for one frame).
    const bool hitNow = drawn == 10 && !secondHit;
    if (hitNow) HowBouncy::istarget = secondHit = true;
    step();
    if (hitNow) HowBouncy::istarget = false;
    // Frames before the label appears are skipped, and the first frame without it after it was
    // seen ends the count.
    if (!shows("text", "10% Increase")) {
      if (drawn > 0) break;
      continue;
    }
    ++drawn;
    for (const auto& w : screenWidgets()) {
      if (w["text"] != "10% Increase") continue;
      // The label's left edge follows the end of the bar: 768 after the first hit (640 + 128) and
      // 896 after the second.
      EXPECT_EQ(w["rect"], (nlohmann::json{ModeController::prog, 720.0, 50.0, 30.0}));
    }
  }
  EXPECT_TRUE(secondHit) << "the shot did not hit the large target";
  // If the second hit restarted the count, the label would stay for about 35 frames: the 10
  // already drawn and 25 more.
  EXPECT_EQ(drawn, 25) << "50 passes: a layout and a drawing pass a frame";
  EXPECT_EQ(ModeController::prog, 896.0f) << "640 and two hits";
  EXPECT_EQ(ModeControllerProbe::cnt(mc()), 50);
  EXPECT_FALSE(ModeControllerProbe::tenper(mc()));
}

TEST_F(GameScreen, TheReplayViewHidesThePauseButtonClockBarAndScorePanel) {
  for (const char* mode : {names::kTimeAttackMode, names::kTargetMode}) {
    SCOPED_TRACE(mode);
    ASSERT_NO_FATAL_FAILURE(newMatch(mode));
    // Shows that the panel is really drawn beforehand, so the short list seen in the replay view
    // is a change and not an empty screen.
    EXPECT_GE(screenWidgets().size(), 9u);
    GameController::showReplyCams = true;
    step();
    // The overlay is still due in both modes because nothing is kicked in this test. Only kind and
    // texture are compared, so its position does not matter.
    std::vector<nlohmann::json> expected = {{{"kind", "texture"}, {"texture", "screen/first"}}};
    std::vector<nlohmann::json> seen;
    for (const auto& w : screenWidgets())
      seen.push_back({{"kind", w["kind"]}, {"texture", w["texture"]}});
    EXPECT_EQ(seen, expected) << "only the first-play overlay stays";
    // The flag is static, so it is cleared before the next mode's match starts.
    GameController::showReplyCams = false;
  }
}

}  // namespace
}  // namespace swtest

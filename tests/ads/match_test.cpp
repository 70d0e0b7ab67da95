// A match played through input with the real game screen: its pause, resume and game-over
// requests show nothing; the player leaving the result is the first moment for one; the new
// match under it stands still (its intro, its skip and its clock wait) and goes on where it
// was once the advertisement closes.

#include "ads_fixture.h"
#include "match/constants.h"
#include "match/scene_contract.h"
#include "modes/mode_controller.h"
#include "platform/core/camera.h"

namespace swtest {
namespace {

// Reference rectangles of the game screen (1280 x 800): the pause button, the paused popup's
// resume button and the game-over popup's restart button.
constexpr sw::Rect kPause{1154, 674, 96, 96};
constexpr sw::Rect kResume{540, 450, 200, 100};
constexpr sw::Rect kOverRestart{990, 450, 200, 105};

class MatchAds : public AdsFixture {
 protected:
  // The shipped policy with quick services.
  static sw::AdSettings policed() {
    sw::AdSettings s = quickSettings();
    s.policy = {};
    return s;
  }
  void startMatch(const char* mode) {
    Constants::CURRENT_MODE = mode;
    load(names::kGamePlayScene);
    stepSeconds(1.5);
    tap({640, 400});  // skips the intro
    ASSERT_TRUE(stepUntil([] { return ModeController::playgame; }, 12.0)) << "no countdown end";
  }
  bool up() { return ads->interstitial().isShowing(); }
  ModeController& modes() {
    return *rt.scene()->find(names::kModeControllerObject)->get<ModeController>();
  }
  sw::Vec3 cameraAt() { return sw::findMainCamera(*rt.scene())->object().position(); }
  int showAdsMessages() {
    int n = 0;
    for (const auto& r : rt.trace().records())
      n += r.value("kind", "") == "message" && r.value("name", "") == names::kShowAds &&
           r.value("answered", false);
    return n;
  }
  // Plays a time-attack match to its game over, pausing and resuming once on the way.
  void playTimeAttackToItsEnd() {
    ASSERT_NO_FATAL_FAILURE(startMatch(names::kTimeAttackMode));
    stepSeconds(3);
    tap(onScreen(kPause));
    ASSERT_TRUE(ModeController::isGamePaused);
    stepSeconds(5);
    tap(onScreen(kResume));
    ASSERT_FALSE(ModeController::isGamePaused);
    for (int i = 0; i < 1300 && !ModeController::isGameOver; ++i) rt.frame(0.1f);
    ASSERT_TRUE(ModeController::isGameOver);
    stepSeconds(1);  // the player takes in the result
  }
};

TEST_F(MatchAds, NoneInTheMatchOrOverItsResultAndOneWhenThePlayerLeavesIt) {
  addAds(policed());
  ASSERT_NO_FATAL_FAILURE(playTimeAttackToItsEnd());
  EXPECT_EQ(showAdsMessages(), 2) << "the pause and the resume asked";
  // The result stays the player's for as long as they look at it.
  stepSeconds(20);
  EXPECT_EQ(shows(), 0);
  tap(onScreen(kOverRestart));
  EXPECT_TRUE(up()) << "leaving the first result is the first moment for one";
  EXPECT_EQ(showAdsMessages(), 3);
}

TEST_F(MatchAds, TheMatchUnderAnAdvertisementWaitsAndGoesOnWhereItWas) {
  addAds(policed());
  ASSERT_NO_FATAL_FAILURE(playTimeAttackToItsEnd());
  tap(onScreen(kOverRestart));
  ASSERT_TRUE(up());
  step();
  ASSERT_EQ(rt.sceneName(), names::kGamePlayScene);
  ASSERT_FALSE(ModeController::isGameOver) << "a new match";
  EXPECT_TRUE(rt.gameTimeHeld());
  const sw::Vec3 camera = cameraAt();
  stepSeconds(2);
  tap({640, 400});  // swallowed by the advertisement: no skip
  stepSeconds(2);
  EXPECT_EQ(rt.time().timeSinceLevelLoad, 0.0) << "the intro and its skip window wait";
  EXPECT_EQ(cameraAt(), camera) << "the intro flight waits";
  EXPECT_FALSE(Constants::SHOULD_SKIP);
  EXPECT_FALSE(ModeController::playgame);
  EXPECT_EQ(modes().rem_time, 120.0f);
  const sw::Rect close = house().closeButton();
  ASSERT_TRUE(house().closeButtonShown());
  tap({close.x + close.w * 0.5f, close.y + close.h * 0.5f});
  ASSERT_FALSE(up());
  EXPECT_FALSE(rt.gameTimeHeld());
  stepSeconds(1);
  EXPECT_GT(rt.time().timeSinceLevelLoad, 0.9);
  EXPECT_NE(cameraAt(), camera) << "the intro flies on";
  // The match is the player's again: the skip and the countdown as ever.
  tap({640, 400});
  EXPECT_TRUE(Constants::SHOULD_SKIP);
  ASSERT_TRUE(stepUntil([] { return ModeController::playgame; }, 12.0));
}

TEST_F(MatchAds, TheTimeAttackClockStandsStillWhileGameTimeIsHeld) {
  addAds(policed());
  ASSERT_NO_FATAL_FAILURE(startMatch(names::kTimeAttackMode));
  stepSeconds(2);
  const float running = modes().rem_time;
  EXPECT_LT(running, 119.0f);
  rt.holdGameTime(true);
  stepSeconds(6);
  EXPECT_EQ(modes().rem_time, running);
  EXPECT_EQ(rt.time().timeScale, 1.0f);
  rt.holdGameTime(false);
  stepSeconds(1);
  EXPECT_NEAR(modes().rem_time, running - 1.0f, 0.05f);
}

}  // namespace
}  // namespace swtest

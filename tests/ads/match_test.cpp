// A match played through input with the real game screen: the pause button's request shows a
// ready advertisement in the same frame, the resume button's waits while the ball is in play,
// and the next break shows it.

#include "ads_fixture.h"
#include "match/constants.h"
#include "match/scene_contract.h"
#include "modes/mode_controller.h"

namespace swtest {
namespace {

// Reference rectangles of the game screen (1280 x 800): the pause button and the paused popup's
// resume button.
constexpr sw::Rect kPause{1154, 674, 96, 96};
constexpr sw::Rect kResume{540, 450, 200, 100};

class MatchAds : public AdsFixture {
 protected:
  void startMatch() {
    Constants::CURRENT_MODE = names::kTargetMode;
    load(names::kGamePlayScene);
    stepSeconds(1.5);
    tap({640, 400});  // skips the intro
    ASSERT_TRUE(stepUntil([] { return ModeController::playgame; }, 12.0)) << "no countdown end";
  }
  bool up() { return ads->interstitial().isShowing(); }
};

TEST_F(MatchAds, PauseShowsOneAtOnceResumeWaitsForTheNextBreak) {
  addAds();
  ASSERT_NO_FATAL_FAILURE(startMatch());
  stepSeconds(1);
  EXPECT_FALSE(ads->interstitial().isReady()) << "the ball is in play";
  tap(onScreen(kPause));
  EXPECT_TRUE(ModeController::isGamePaused);
  EXPECT_TRUE(up()) << "the pause button's request finds one ready at once";
  house().close();
  stepSeconds(1);  // the next one loads
  tap(onScreen(kResume));
  EXPECT_FALSE(ModeController::isGamePaused);
  stepSeconds(3);
  EXPECT_EQ(shows(), 1) << "none while the ball is in play";
  tap(onScreen(kPause));
  EXPECT_TRUE(up()) << "the next break";
  stepSeconds(1);
  EXPECT_EQ(shows(), 2);
}

}  // namespace
}  // namespace swtest

// The pause panel of "RewardedVideoAdScene": opening it stops game time and shows a ready
// interstitial in the same frame; leaving for the menu with none ready shows none.

#include "ads/pause.h"

#include "ads/rewarded_video_player.h"
#include "ads_fixture.h"
#include "match/scene_contract.h"
#include "platform/gui/ui_button.h"

namespace swtest {
namespace {

class PausePanel : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // An empty stand-in for the menu, whose own request for an advertisement would show one.
    rt.registerScene(names::kMainMenuScene, [](sw::Scene&) {});
  }
  sw::SceneObject& video() { return *rt.scene()->find("RewardedVideo"); }
  ads::pause& pausing() { return *video().get<ads::pause>(); }
  ads::RewardedVideoPlayer& player() { return *video().get<ads::RewardedVideoPlayer>(); }
  sw::Rect rectOf(const char* name) { return rt.scene()->find(name)->get<sw::UiButton>()->rect; }
};

TEST_F(PausePanel, OpeningItWithAReadyAdvertisementShowsItInTheSameFrame) {
  // Three minutes of play before the next: resuming shows none.
  sw::AdSettings s = quickSettings();
  s.policy.secondsBetween = 180;
  addAds(s);
  load(names::kRewardedVideoScene);
  ASSERT_TRUE(stepUntil([&] { return ads->interstitial().isReady(); }, 2.0));
  EXPECT_TRUE(ads->interstitial().isInitialized());
  const std::int64_t frame = rt.time().frameCount;
  pausing().pausepanel();
  EXPECT_TRUE(ads->interstitial().isShowing());
  EXPECT_EQ(rt.time().frameCount, frame);
  EXPECT_TRUE(rt.scene()->find("PausePanel")->activeSelf());
  EXPECT_EQ(rt.time().timeScale, 0.0f);
  // Time stands still under the panel: the video does not move on.
  const float played = player().played();
  house().close();
  stepSeconds(3);
  EXPECT_EQ(player().played(), played);
  tap(onScreen(rectOf("Resume")));
  EXPECT_EQ(rt.time().timeScale, 1.0f);
  EXPECT_FALSE(rt.scene()->find("PausePanel")->activeSelf());
  stepSeconds(1);
  EXPECT_GT(player().played(), played);
}

TEST_F(PausePanel, ThePauseButtonOpensItThroughTheScenesControls) {
  addAds();
  load(names::kRewardedVideoScene);
  tap(onScreen(rectOf("PauseButton")));
  EXPECT_EQ(rt.time().timeScale, 0.0f);
  EXPECT_TRUE(rt.scene()->find("PausePanel")->activeSelf());
  // None was ready yet: the routine tests every frame while time stands still.
  ASSERT_TRUE(stepUntil([&] { return ads->interstitial().isShowing(); }, 2.0));
}

TEST_F(PausePanel, LeavingForTheMenuWithNoneReadyShowsNone) {
  addAds();
  load(names::kRewardedVideoScene);
  pausing().pausepanel();
  pausing().mainmenu();
  EXPECT_EQ(rt.time().timeScale, 1.0f);
  step();
  EXPECT_EQ(rt.sceneName(), names::kMainMenuScene);
  stepSeconds(3);
  EXPECT_TRUE(ads->interstitial().isReady());
  EXPECT_EQ(shows(), 0);
}

TEST_F(PausePanel, TheVideoEndsOnItsEndCardWithAWayBackToTheMenu) {
  addAds();
  load(names::kRewardedVideoScene);
  ASSERT_FALSE(player().slides.empty());
  stepSeconds(player().length() + 0.1);
  EXPECT_TRUE(player().finished());
  EXPECT_TRUE(rt.scene()->find("EndCard")->activeSelf());
  EXPECT_FALSE(rt.scene()->find("PlayingControls")->activeSelf());
  house().close();
  tap(onScreen(rt.scene()->find("EndCard")->children().back()->get<sw::UiButton>()->rect));
  step();
  EXPECT_EQ(rt.sceneName(), names::kMainMenuScene);
}

}  // namespace
}  // namespace swtest

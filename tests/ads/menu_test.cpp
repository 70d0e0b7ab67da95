// The menu as the program starts it, with the shipped settings: its request for an
// interstitial at start waits out the first minute, the native panel fills in, and choosing a
// mode soon after an advertisement shows none.

#include "ads_fixture.h"
#include "match/scene_contract.h"
#include "platform/ads/house_native_ad.h"

namespace swtest {
namespace {

class MenuAds : public AdsFixture {
 protected:
  sw::AdSettings shipped() {
    return sw::AdSettings::load(std::string(SWERVE_TEST_ASSET_DIR) + "/" + sw::Ads::kSettingsFile,
                                rt.log());
  }
};

TEST_F(MenuAds, TheRequestAtStartShowsAfterTheFirstMinuteAndTheNextWaitsForPlay) {
  addAds(shipped());
  load(names::kMainMenuScene);
  stepSeconds(59);
  EXPECT_EQ(shows(), 0);
  ASSERT_TRUE(stepUntil([&] { return ads->interstitial().isShowing(); }, 2.0));
  EXPECT_GE(rt.time().runTime, 60.0);
  house().close();
  step();
  // Choosing a mode asks again; back to back, none shows.
  tap({640.0f, 750.0f});
  // The menu runs on for the frames the match's art takes to load, the loader turning.
  EXPECT_TRUE(stepUntil([&] { return rt.sceneName() == names::kGamePlayScene; }, 0.1));
  stepSeconds(5);
  EXPECT_EQ(shows(), 1);
}

TEST_F(MenuAds, TheNativePanelFillsInAndCountsOneImpression) {
  addAds(shipped());
  load(names::kMainMenuScene);
  stepSeconds(4);
  EXPECT_EQ(count("Native ad loaded."), 1);
  EXPECT_EQ(count("Native ad logged impression."), 1);
  EXPECT_TRUE(logs("error").empty());
}

}  // namespace
}  // namespace swtest

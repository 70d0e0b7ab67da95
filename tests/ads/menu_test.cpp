// The menu as the program starts it, with the shipped settings: neither its request at start
// nor the one of choosing a mode shows an interstitial before a match has ended, and the
// native panel fills in.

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

TEST_F(MenuAds, NoneBeforeTheFirstMatchHasEndedHoweverLongThePlayerStays) {
  addAds(shipped());
  load(names::kMainMenuScene);
  ASSERT_TRUE(stepUntil([&] { return house().hasLoaded(); }, 10.0)) << "one is loaded and waiting";
  stepSeconds(85);
  EXPECT_EQ(shows(), 0);
  // Choosing a mode asks again: still none, and none over the match's intro.
  tap({640.0f, 750.0f});
  // The menu runs on for the frames the match's art takes to load, the loader turning.
  EXPECT_TRUE(stepUntil([&] { return rt.sceneName() == names::kGamePlayScene; }, 0.1));
  stepSeconds(10);
  EXPECT_EQ(shows(), 0);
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

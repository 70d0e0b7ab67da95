// The advertising settings file: read at start; a missing or bad file, or a bad field, gives a
// warning and the safe default for what it could not read.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ads_fixture.h"
#include "platform/ads/web_address.h"

namespace swtest {
namespace {

class AdSettingsFile : public AdsFixture {
 protected:
  sw::AdSettings parse(const std::string& text) {
    return sw::AdSettings::parse(text, "test", rt.log());
  }
  // Counts every warning logged so far in the test, so a test that parses several times compares
  // against an earlier count.
  size_t warnings() { return logs("warning").size(); }
};

TEST_F(AdSettingsFile, TheShippedFileGivesEveryId) {
  const sw::AdSettings s = sw::AdSettings::load(
      std::string(SWERVE_TEST_ASSET_DIR) + "/" + sw::Ads::kSettingsFile, rt.log());
  EXPECT_EQ(warnings(), 0u);
  // Only the length is checked, so the id can be replaced by another of seven characters.
  EXPECT_EQ(s.interstitial.gameId.size(), 7u);
  EXPECT_FALSE(s.native.placementId.empty());
  EXPECT_TRUE(sw::isOpenableWebAddress(s.native.adChoicesUrl)) << s.native.adChoicesUrl;
  EXPECT_EQ(s.policy.secondsBetween, 180.0f);
  EXPECT_TRUE(s.policy.noneBeforeFirstMatch);
  for (const std::string& ad : s.interstitial.houseAds)
    EXPECT_NE(rt.resources().texture(ad), nullptr) << ad;
  // Needed beside the loop above, which would pass without checking anything if the list were
  // empty.
  EXPECT_FALSE(s.interstitial.houseAds.empty());
}

TEST_F(AdSettingsFile, AMissingOrBrokenFileGivesOneWarningAndNoIds) {
  // Three ways to be unusable: JSON cut off midway, valid JSON that is not an object, and no text
  // at all. Each gives one warning for the whole file, not one per field.
  for (const std::string& text :
       {std::string("{\"interstitial\": {\"gameId\": "), std::string("[1, 2]"), std::string("")}) {
    const size_t before = warnings();
    const sw::AdSettings s = parse(text);
    EXPECT_EQ(warnings(), before + 1) << text;
    EXPECT_TRUE(s.interstitial.gameId.empty());
    EXPECT_TRUE(s.native.placementId.empty());
    EXPECT_TRUE(s.interstitial.testMode);
    EXPECT_EQ(s.policy.secondsBetween, 180.0f);
  }
  const size_t before = warnings();
  const sw::AdSettings s = sw::AdSettings::load("/nonexistent/ads/settings.json", rt.log());
  EXPECT_EQ(warnings(), before + 1);
  EXPECT_TRUE(s.interstitial.gameId.empty());
}

TEST_F(AdSettingsFile, ABadFieldKeepsItsDefaultAndTheRestIsRead) {
  const sw::AdSettings s = parse(R"({
    "interstitial": {"gameId": 4817305, "testMode": false, "showSeconds": -3, "houseAds": ["a", 2]},
    "native": {"placementId": "P", "adChoicesUrl": "https://x.example/"},
    "policy": {"secondsBetween": "often", "noneBeforeFirstMatch": false}})");
  // One each for gameId (a number, not a string), showSeconds (negative), houseAds (holds a
  // number) and secondsBetween (a word).
  EXPECT_EQ(warnings(), 4u);
  EXPECT_TRUE(s.interstitial.gameId.empty());
  // The default is true, so false proves that this field was read although its neighbour gameId
  // was refused.
  EXPECT_FALSE(s.interstitial.testMode);
  EXPECT_EQ(s.interstitial.showSeconds, sw::InterstitialSettings{}.showSeconds);
  // One bad entry drops the whole list: the valid "a" is not kept.
  EXPECT_TRUE(s.interstitial.houseAds.empty());
  EXPECT_EQ(s.native.placementId, "P");
  EXPECT_EQ(s.policy.secondsBetween, 180.0f);
  EXPECT_FALSE(s.policy.noneBeforeFirstMatch);
}

TEST_F(AdSettingsFile, AMissingSectionIsNamedInTheWarning) {
  // The empty "native" section is accepted silently, as are the fields left out of "interstitial".
  // Only the absent section is reported.
  parse(R"({"interstitial": {"gameId": "1234567"}, "native": {}})");
  const auto w = logs("warning");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_NE(w[0].find("policy"), std::string::npos) << w[0];
}

TEST_F(AdSettingsFile, WithoutAGameIdNoInterstitialIsEverReady) {
  sw::AdSettings s = quickSettings();
  s.interstitial.gameId.clear();
  addAds(s);
  show([](sw::Scene&) {});
  ads->interstitial().initialize(s.interstitial.gameId, true);
  // Well beyond the 2 s in which other tests expect an advertisement to be ready with these quick
  // settings.
  stepSeconds(5);
  EXPECT_FALSE(ads->interstitial().isInitialized());
  EXPECT_FALSE(ads->interstitial().isReady());
  // The missing id is reported once, not again in each frame that passes.
  EXPECT_EQ(logs("warning").size(), 1u);
}

}  // namespace
}  // namespace swtest

// Interstitials through the real runtime: "ShowAds" on "GameObjectAds" polls until one is
// ready and shows it; the house advertisement lies over everything, blocks the game's touches,
// ducks its sound, shows a close button of at least 48 dp away from the last tap, and ends by
// itself.

#include <algorithm>

#include "ads/show_ad_on_start.h"
#include "ads_fixture.h"
#include "match/constants.h"
#include "match/scene_contract.h"
#include "modes/mode_controller.h"
#include "platform/audio/audio_source.h"
#include "scenes/ads_content.h"

namespace swtest {
namespace {

class Interstitials : public AdsFixture {
 protected:
  // A scene with "GameObjectAds" as the match has it, and a sound.
  void loadMatchLike() {
    show([](sw::Scene& s) {
      AdsContent::addAdsObject(s, true);
      auto& music = s.create("Music");
      auto& src = music.add<sw::AudioSource>();
      src.clip = s.runtime().resources().clip("music/loop");
      src.loop = true;
    });
  }
  void showAds() { rt.sendMessage(*rt.scene()->find(names::kGameObjectAds), names::kShowAds); }
  bool up() { return ads->interstitial().isShowing(); }
  std::vector<std::string> overlayTexts() {
    std::vector<std::string> out;
    for (const auto& w : rt.module<sw::Gui>().traceWidgets())
      if (w.value("object", "") == "interstitial") out.push_back(w.value("text", ""));
    return out;
  }
  // The only sound of the scene has the first voice.
  float musicVolume() {
    auto& backend = dynamic_cast<sw::SilentAudioBackend&>(audio->backend());
    return backend.volume(0);
  }
};

TEST_F(Interstitials, TwoRequestsBeforeAnyIsReadyShowOneAdvertisementEach) {
  addAds();
  loadMatchLike();
  showAds();
  showAds();
  EXPECT_FALSE(up());
  ASSERT_TRUE(stepUntil([&] { return up(); }, 3.0)) << "the first routine never showed one";
  house().close();
  // The second must wait for play to have run between the two.
  ModeController::playgame = true;
  stepSeconds(2);
  EXPECT_EQ(shows(), 1);
  ModeController::isGamePaused = true;
  ASSERT_TRUE(stepUntil([&] { return up(); }, 3.0)) << "the second routine never showed one";
  house().close();
  ModeController::isGamePaused = false;
  stepSeconds(2);
  ModeController::isGameOver = true;
  stepSeconds(3);
  EXPECT_EQ(shows(), 2) << "a routine showed more than one";
}

TEST_F(Interstitials, WhileTheBallIsInPlayNoneIsReadyAndAWaitingRequestShowsAtTheBreak) {
  addAds();
  loadMatchLike();
  stepSeconds(2);
  ModeController::playgame = true;
  EXPECT_FALSE(ads->interstitial().isReady());
  showAds();
  stepSeconds(10);
  EXPECT_EQ(shows(), 0);
  // The pause button sets the flag and asks at once, in the same pass.
  ModeController::isGamePaused = true;
  EXPECT_TRUE(ads->interstitial().isReady());
  ASSERT_TRUE(stepUntil([&] { return up(); }, 0.6));
}

struct PolicyCase {
  const char* what;
  float requestAt;      // seconds after the program start
  bool playBetween;     // play runs between the first and the second request
  float secondAfter;    // seconds after the first show
  double firstShownBy;  // the first shows at or after this time
  bool secondShows;
};

class InterstitialPolicy : public Interstitials, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(InterstitialPolicy, KeepsItsGaps) {
  const PolicyCase& c = GetParam();
  sw::AdSettings s = quickSettings();
  s.policy.secondsBetween = 180;
  s.policy.quietSecondsAtStart = 60;
  addAds(s);
  loadMatchLike();
  stepSeconds(c.requestAt);
  showAds();
  ASSERT_TRUE(stepUntil([&] { return up(); }, 120.0));
  EXPECT_GE(rt.time().runTime + 1e-6, c.firstShownBy) << c.what;
  const double firstAt = rt.time().runTime;
  house().close();
  if (c.playBetween) {
    ModeController::playgame = true;
    step();
    ModeController::playgame = false;
  }
  showAds();
  stepUntil([&] { return up(); }, c.secondAfter);
  const bool shown = up();
  EXPECT_EQ(shown, c.secondShows) << c.what;
  if (shown) {
    EXPECT_GE(rt.time().runTime - firstAt + 1e-6, 180.0) << c.what;
  }
}

const PolicyCase kPolicy[] = {
    {"a request at start waits out the first minute", 0, true, 10, 60, false},
    {"the next one waits three minutes", 61, true, 170, 61, false},
    {"after three minutes with play between, one more", 61, true, 200, 61, true},
    {"never back to back, however long the wait", 61, false, 400, 61, false},
};
INSTANTIATE_TEST_SUITE_P(Table, InterstitialPolicy, ::testing::ValuesIn(kPolicy));

TEST_F(Interstitials, UpItBlocksTouchesDucksSoundAndEndsByItself) {
  addAds();
  loadMatchLike();
  stepSeconds(1.5);
  const float loud = musicVolume();
  ASSERT_GT(loud, 0.5f);
  // A finger already down when the advertisement goes up ends for the game.
  finger(sw::InputEventType::TouchDown, {100, 100});
  step();
  ads->interstitial().show();
  ASSERT_TRUE(up());
  step();
  sw::Input& input = rt.module<sw::Input>();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, sw::TouchPhase::Cancelled);
  finger(sw::InputEventType::TouchUp, {100, 100});
  tap({400, 300});
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_NEAR(musicVolume(), loud * 0.2f, 1e-4);
  const auto texts = overlayTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "TEST AD"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Ad ends in 6"), texts.end());
  stepSeconds(6);
  EXPECT_FALSE(up());
  EXPECT_NEAR(musicVolume(), loud, 1e-4);
  EXPECT_TRUE(overlayTexts().empty());
  tap({400, 300});
  EXPECT_EQ(input.touchCount(), 1) << "touches reach the game again";
}

TEST_F(Interstitials, OutOfTestModeThereIsNoTestMark) {
  sw::AdSettings s = quickSettings();
  s.interstitial.testMode = false;
  addAds(s);
  loadMatchLike();
  stepSeconds(1.5);
  ads->interstitial().show();
  step();
  const auto texts = overlayTexts();
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "TEST AD"), texts.end());
  EXPECT_FALSE(texts.empty());
}

// The last tap, as a fraction of the screen.
class CloseButton : public Interstitials, public ::testing::WithParamInterface<sw::Vec2> {};

TEST_P(CloseButton, AppearsLateAtLeast48DpAndNeverUnderTheLastTap) {
  rt.setScreenSize({2400, 1080});
  addAds();
  loadMatchLike();
  stepSeconds(1.5);
  const sw::Vec2 at = GetParam() * rt.screenSize();
  tap(at);
  ads->interstitial().show();
  stepSeconds(1.8);
  EXPECT_FALSE(house().closeButtonShown()) << "it shows only after a few seconds";
  stepSeconds(0.4);
  ASSERT_TRUE(house().closeButtonShown());
  const sw::Rect r = house().closeButton();
  // A phone screen is at least 320 dp across its short side.
  EXPECT_GE(r.w, 48.0f * 1080.0f / 320.0f - 0.01f);
  EXPECT_GE(r.h, r.w);
  EXPECT_FALSE(r.contains(at));
  const float gap = std::max({r.x - at.x, at.x - (r.x + r.w), r.y - at.y, at.y - (r.y + r.h)});
  EXPECT_GT(gap, 20.0f) << "too near the last tap";
  // Taps on the advertisement do nothing; the button closes it.
  tap({1200, 540});
  EXPECT_TRUE(up());
  tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  EXPECT_FALSE(up());
}

INSTANTIATE_TEST_SUITE_P(LastTap, CloseButton,
                         ::testing::Values(sw::Vec2(0.97f, 0.05f), sw::Vec2(0.03f, 0.05f),
                                           sw::Vec2(0.5f, 0.5f), sw::Vec2(0.97f, 0.95f)));

TEST_F(Interstitials, TheBackKeyClosesItOnceTheCloseButtonShows) {
  addAds();
  loadMatchLike();
  stepSeconds(1.5);
  ads->interstitial().show();
  sw::InputEvent back;
  back.type = sw::InputEventType::Key;
  back.key = sw::kKeyBack;
  rt.module<sw::Input>().pushEvent(back);
  step(2);
  EXPECT_TRUE(up());
  stepSeconds(2);
  rt.module<sw::Input>().pushEvent(back);
  step();
  EXPECT_FALSE(up());
}

TEST_F(Interstitials, ItStaysUpAcrossASceneChangeAndTheNextOneLoadsAfterIt) {
  addAds();
  loadMatchLike();
  showAds();
  ASSERT_TRUE(stepUntil([&] { return up(); }, 3.0));
  rt.loadScene("Empty");
  step(3);
  EXPECT_TRUE(up());
  house().close();
  EXPECT_FALSE(house().hasLoaded()) << "the next advertisement has to load first";
  ASSERT_TRUE(stepUntil([&] { return house().hasLoaded(); }, 1.0));
  EXPECT_FALSE(ads->interstitial().isReady()) << "no play since the last one: not back to back";
}

}  // namespace
}  // namespace swtest

namespace swtest {
namespace {

TEST_F(Interstitials, TheMatchsAdvertisingObjectAnswersAndWaitsForTheEndOfPlay) {
  addAds();
  Constants::CURRENT_MODE = names::kTargetMode;
  load(names::kGamePlayScene);
  stepSeconds(2);
  ModeController::playgame = true;
  showAds();
  bool answered = false;
  for (const auto& r : rt.trace().records())
    if (r.value("kind", "") == "message" && r.value("name", "") == names::kShowAds)
      answered = r.value("answered", false);
  EXPECT_TRUE(answered);
  stepSeconds(5);
  EXPECT_EQ(shows(), 0);
  ModeController::isGameOver = true;
  ASSERT_TRUE(stepUntil([&] { return up(); }, 0.6));
}

}  // namespace
}  // namespace swtest

// Interstitials through the real runtime: "ShowAds" on "GameObjectAds" makes a request that
// shows one when one is ready, within its own moment; the policy holds the first back until a
// match has ended, none shows during a match, and two are three minutes of play apart; the
// house advertisement lies over everything, holds the game's time, blocks its touches, ducks
// its sound, shows a close button of at least 48 dp away from the last tap, and ends by itself.

#include <algorithm>

#include "ads/show_ad_on_start.h"
#include "ads_fixture.h"
#include "match/scene_contract.h"
#include "platform/audio/audio_source.h"
#include "scenes/ads_content.h"

namespace swtest {
namespace {

class Interstitials : public AdsFixture {
 protected:
  // A scene with "GameObjectAds" as the menu has it (no match in it), and a sound.
  void loadMenuLike() {
    show([](sw::Scene& s) {
      AdsContent::addAdsObject(s, false);
      auto& music = s.create("Music");
      auto& src = music.add<sw::AudioSource>();
      src.clip = s.runtime().resources().clip("music/loop");
      src.loop = true;
    });
  }
  void showAds() { rt.sendMessage(*rt.scene()->find(names::kGameObjectAds), names::kShowAds); }
  bool up() { return ads->interstitial().isShowing(); }
  int dropped() {
    int n = 0;
    for (const std::string& e : adEvents()) n += e == "interstitial request dropped";
    return n;
  }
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
  // Where the game says the player is; the service asks it (as the match's PlayBreaks would).
  sw::PlayState where;
  void followWhere() {
    ads->interstitial().setPlayState([this] { return where; });
  }
};

TEST_F(Interstitials, TwoRequestsBeforeAnyIsReadyShowOneAdvertisementEach) {
  addAds();
  loadMenuLike();
  showAds();
  showAds();
  EXPECT_FALSE(up());
  ASSERT_TRUE(stepUntil([&] { return up(); }, 3.0)) << "the first request never showed one";
  house().close();
  ASSERT_TRUE(stepUntil([&] { return up(); }, 3.0)) << "the second request never showed one";
  house().close();
  stepSeconds(3);
  EXPECT_EQ(shows(), 2) << "a request showed more than one";
}

// What happens between a request, made before any advertisement is ready, and the moment one
// is: the request shows it only if its moment has not passed.
struct MomentCase {
  const char* what;
  enum { Nothing, Press, BackKey, Play, SceneLeft } between;
  bool shows;
};

void PrintTo(const MomentCase& c, std::ostream* os) {
  *os << c.what;
}

class RequestMoment : public Interstitials, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(RequestMoment, ARequestIsServedOnlyInItsOwnMoment) {
  const MomentCase& c = GetParam();
  addAds();
  loadMenuLike();
  followWhere();
  showAds();
  stepSeconds(0.3);
  ASSERT_FALSE(ads->interstitial().isReady()) << "still initialising";
  switch (c.between) {
    case MomentCase::Nothing:
      break;
    case MomentCase::Press:
      tap({900, 500});
      break;
    case MomentCase::BackKey: {
      sw::InputEvent back;
      back.type = sw::InputEventType::Key;
      back.key = sw::kKeyBack;
      rt.module<sw::Input>().pushEvent(back);
      step();
      break;
    }
    case MomentCase::Play:
      where.inMatch = where.playing = true;
      step();
      where = {};
      break;
    case MomentCase::SceneLeft:
      rt.loadScene("Empty");
      step();
      break;
  }
  ASSERT_TRUE(stepUntil([&] { return ads->interstitial().isReady() || up(); }, 3.0));
  stepSeconds(1);
  EXPECT_EQ(up(), c.shows) << c.what;
  EXPECT_EQ(shows(), c.shows ? 1 : 0) << c.what;
  if (c.between == MomentCase::Press || c.between == MomentCase::BackKey ||
      c.between == MomentCase::Play) {
    EXPECT_EQ(dropped(), 1) << c.what;
  }
}

const MomentCase kMoments[] = {
    {"nothing happened: it shows when one is ready", MomentCase::Nothing, true},
    {"the player tapped on: dropped", MomentCase::Press, false},
    {"the player pressed a key: dropped", MomentCase::BackKey, false},
    {"play went on: dropped", MomentCase::Play, false},
    {"its scene was left: dropped", MomentCase::SceneLeft, false},
};
INSTANTIATE_TEST_SUITE_P(Table, RequestMoment, ::testing::ValuesIn(kMoments));

// The policy with the shipped rules, the game's state given by the test: whether a match has
// reached its result before, and where the player is when the request is made.
struct PolicyCase {
  const char* what;
  bool resultSeen;        // a match reached its result before
  sw::PlayState request;  // where the player is at the request
  bool shows;
};

void PrintTo(const PolicyCase& c, std::ostream* os) {
  *os << c.what;
}

class InterstitialPolicy : public Interstitials,
                           public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(InterstitialPolicy, HoldsBackTheFirstUntilAMatchHasEndedAndNoneDuringAMatch) {
  const PolicyCase& c = GetParam();
  sw::AdSettings s = quickSettings();
  s.policy.secondsBetween = 180;
  s.policy.noneBeforeFirstMatch = true;
  addAds(s);
  loadMenuLike();
  followWhere();
  // Long enough for the old minute of quiet at start.
  where.inMatch = true;
  where.playing = true;
  stepSeconds(70);
  where.playing = false;
  if (c.resultSeen) {
    where.over = true;
    step();
  }
  where = c.request;
  showAds();
  stepSeconds(5);
  EXPECT_EQ(shows(), c.shows ? 1 : 0) << c.what;
}

const PolicyCase kPolicy[] = {
    {"before any match has ended, in the menu", false, {false, false, false}, false},
    {"during the intro of the first match", false, {true, false, false}, false},
    {"over the first result", true, {true, false, true}, false},
    {"leaving the first result", true, {false, false, true}, true},
    {"in the menu after the first result", true, {false, false, false}, true},
    {"in a later match's pause", true, {true, false, false}, false},
    {"in a later match's play", true, {true, true, false}, false},
};
INSTANTIATE_TEST_SUITE_P(Table, InterstitialPolicy, ::testing::ValuesIn(kPolicy));

struct GapCase {
  const char* what;
  float playSeconds;    // the ball in play since the first advertisement
  float pausedSeconds;  // the match paused, and as long in the menu
  bool secondShows;
};

void PrintTo(const GapCase& c, std::ostream* os) {
  *os << c.what;
}

class InterstitialGap : public Interstitials, public ::testing::WithParamInterface<GapCase> {};

TEST_P(InterstitialGap, TwoAreAtLeastThreeMinutesOfPlayApart) {
  const GapCase& c = GetParam();
  sw::AdSettings s = quickSettings();
  s.policy.secondsBetween = 180;
  addAds(s);
  loadMenuLike();
  followWhere();
  stepSeconds(1.5);
  showAds();
  ASSERT_TRUE(up());
  house().close();
  where = {true, true, false};
  stepSeconds(c.playSeconds);
  where = {true, false, false};
  stepSeconds(c.pausedSeconds);
  where = {};
  stepSeconds(c.pausedSeconds);
  showAds();
  stepSeconds(1);
  EXPECT_EQ(up(), c.secondShows) << c.what;
}

const GapCase kGaps[] = {
    {"right after the first", 0, 0, false},
    {"after 170 s of play", 170, 0, false},
    {"after 170 s of play and long pauses and menus", 170, 300, false},
    {"after 181 s of play", 181, 0, true},
};
INSTANTIATE_TEST_SUITE_P(Table, InterstitialGap, ::testing::ValuesIn(kGaps));

TEST_F(Interstitials, UpItHoldsGameTimeBlocksTouchesDucksSoundAndEndsByItself) {
  addAds();
  loadMenuLike();
  stepSeconds(1.5);
  const float loud = musicVolume();
  ASSERT_GT(loud, 0.5f);
  // A finger already down when the advertisement goes up ends for the game.
  finger(sw::InputEventType::TouchDown, {100, 100});
  step();
  ads->interstitial().show();
  ASSERT_TRUE(up());
  const double gameTime = rt.time().time;
  step();
  sw::Input& input = rt.module<sw::Input>();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, sw::TouchPhase::Cancelled);
  finger(sw::InputEventType::TouchUp, {100, 100});
  tap({400, 300});
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_NEAR(musicVolume(), loud * 0.2f, 1e-4);
  EXPECT_EQ(rt.time().time, gameTime) << "game time stands still under it";
  EXPECT_EQ(rt.time().deltaTime, 0.0f);
  EXPECT_EQ(rt.time().timeScale, 1.0f) << "the game's own time scale is left alone";
  const auto texts = overlayTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "TEST AD"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Ad ends in 6"), texts.end());
  stepSeconds(6);
  EXPECT_FALSE(up());
  EXPECT_NEAR(musicVolume(), loud, 1e-4);
  EXPECT_TRUE(overlayTexts().empty());
  EXPECT_GT(rt.time().time, gameTime) << "game time runs again";
  tap({400, 300});
  EXPECT_EQ(input.touchCount(), 1) << "touches reach the game again";
}

TEST_F(Interstitials, OutOfTestModeThereIsNoTestMark) {
  sw::AdSettings s = quickSettings();
  s.interstitial.testMode = false;
  addAds(s);
  loadMenuLike();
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
  loadMenuLike();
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
  loadMenuLike();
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
  loadMenuLike();
  showAds();
  ASSERT_TRUE(stepUntil([&] { return up(); }, 3.0));
  rt.loadScene("Empty");
  step(3);
  EXPECT_TRUE(up());
  house().close();
  EXPECT_FALSE(house().hasLoaded()) << "the next advertisement has to load first";
  ASSERT_TRUE(stepUntil([&] { return house().hasLoaded(); }, 1.0));
  EXPECT_TRUE(ads->interstitial().isReady());
}

}  // namespace
}  // namespace swtest

// The main menu through the real runtime: start-up from real preferences files, taps through the
// Input module and the GUI, the switches, the help panel, the quit dialog and the mode choice.

#include "menu_fixture.h"

namespace {

using nlohmann::json;
using swtest::MenuFixture;

// --- start-up ---------------------------------------------------------------------------------

struct StartCase {
  const char* name;
  json stored;  // the file at start; null for none
  // The exact text expected in the file after start, not just on or off: a stored "on" stays "on".
  const char* sound;
  const char* music;
  bool musicMuted;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class MenuStart : public MenuFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MenuStart, SwitchesComeFromThePreferencesFile) {
  const StartCase& c = GetParam();
  // Written before the menu opens, because the menu settles its switches at start. A null case
  // writes nothing, so the menu starts without stored values.
  if (!c.stored.is_null()) writePrefs(c.stored);
  // Set here so that finding it false afterwards shows that the menu's start cleared it.
  Constants::SHOULD_SKIP = true;
  // A fatal assertion inside a helper only leaves the helper; this wrapper stops the test as well.
  ASSERT_NO_FATAL_FAILURE(openMenu());

  const json disk = prefsOnDisk();
  EXPECT_EQ(disk.value(Constants::SOUND, ""), c.sound);
  EXPECT_EQ(disk.value(Constants::MUSIC, ""), c.music);
  EXPECT_EQ(music().mute, c.musicMuted);
  EXPECT_FALSE(Constants::SHOULD_SKIP);
  // The switches show what is stored: exactly "ON" is on, anything else off.
  step();
  // The comparison is case-sensitive, so the stored "on" and "On" are both expected to show the
  // off picture.
  const bool soundOn = std::string(c.sound) == "ON", musicOn = std::string(c.music) == "ON";
  EXPECT_FALSE(widget("button", soundOn ? "menu/soundOn" : "menu/soundOff").is_null());
  EXPECT_FALSE(widget("button", musicOn ? "menu/musicOn" : "menu/musicOff").is_null());
  // The rest of the store is left as it was.
  if (!c.stored.is_null()) {
    for (const auto& [key, value] : c.stored.items()) {
      // Only the two switches may be rewritten at start; a stored best such as time_high has to
      // survive it.
      if (key != Constants::SOUND && key != Constants::MUSIC) {
        EXPECT_EQ(disk[key], value) << key;
      }
    }
  }
}

// Music decides whether the store counts as set up: when it is missing or empty both switches go
// to ON, even over a stored Sound of OFF. When it holds text, both values are left as they are.
INSTANTIATE_TEST_SUITE_P(
    Prefs, MenuStart,
    ::testing::Values(StartCase{"EmptyStore", nullptr, "ON", "ON", false},
                      StartCase{"SoundOffMusicMissing", json{{"Sound", "OFF"}, {"time_high", 1200}},
                                "ON", "ON", false},
                      StartCase{"MusicOffMutesTheMusic", json{{"Sound", "ON"}, {"Music", "OFF"}},
                                "ON", "OFF", true},
                      StartCase{"SoundOffKept", json{{"Sound", "OFF"}, {"Music", "ON"}}, "OFF",
                                "ON", false},
                      StartCase{"OnlyExactOnCountsAsOn", json{{"Sound", "on"}, {"Music", "On"}},
                                "on", "On", true},
                      StartCase{"MusicEmptyResetsBoth", json{{"Sound", "OFF"}, {"Music", ""}}, "ON",
                                "ON", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, StartAsksForAnAdvertisementOnceAndLeavesTheLoaderHidden) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  // Enough frames for a request repeated from the frame loop to show up in the count.
  step(30);
  EXPECT_EQ(showAdsSent(), 1);
  EXPECT_FALSE(loaderObject().activeSelf());
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(clicksPlayed(), 0);
}

// --- mode choice --------------------------------------------------------------------------------

// Stands in for the advertising object's behaviour: records what the menu had done when
// "ShowAds" arrived.
class AdsProbe : public sw::BehaviourOf<AdsProbe> {
 public:
  struct Seen {
    std::string mode;
    bool loaderActive;
  };
  std::vector<Seen> seen;
  sw::ObjectRef loader;
  // Takes a copy at the moment of the call, because by the time the test looks, the mode and the
  // loader are set whichever came first. The check on the reference covers a probe whose loader
  // was not assigned.
  void ShowAds() { seen.push_back({Constants::CURRENT_MODE, loader && loader->activeSelf()}); }
  std::span<const sw::Method> methods() const override {
    // Static because the returned span only points at the table and does not own it.
    static const sw::Method table[] = {SW_METHOD(AdsProbe, ShowAds)};
    return table;
  }
};

struct ModeCase {
  const char* mode;
  // In the menu's own 1280 x 800 layout; screenAt turns it into a point on the screen under test.
  sw::Vec2 button;
  sw::Vec2 screen;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.mode << " at " << c.screen.x << "x" << c.screen.y;
}

class MenuModeChoice : public MenuFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MenuModeChoice, TapLoadsTheMatchWithThatModeAndShowsTheLoader) {
  const ModeCase& c = GetParam();
  // The probe joins the scene as the scene is built, so it also hears the start-up message.
  AdsProbe* probe = nullptr;
  // Replaces the menu's builder under the same name, so this must come before openMenu. The lambda
  // writes to the local probe by reference, so the scene has to be built while this test is still
  // running.
  rt.registerScene(names::kMainMenuScene, [&](sw::Scene& s) {
    MainMenuScene::build(s);
    probe = &s.find(names::kGameObjectAds)->add<AdsProbe>();
    probe->loader = s.find(MainMenuScene::kLoaderName);
  });
  ASSERT_NO_FATAL_FAILURE(openMenu(c.screen));
  // Fatal because the next line reads the first entry. This one message is the start-up request,
  // sent before a mode was chosen.
  ASSERT_EQ(probe->seen.size(), 1u);
  EXPECT_EQ(probe->seen[0].mode, "CurrentMode");
  step(5);
  const int clicksBefore = clicksPlayed();

  // Press and release go into separate frames, so the state right after the release can be
  // examined by itself.
  push(sw::InputEventType::TouchDown, screenAt(c.button));
  step();
  push(sw::InputEventType::TouchUp, screenAt(c.button));
  step();
  // The frame of the release: the choice is made, the menu still runs to the end of it.
  EXPECT_EQ(rt.sceneName(), names::kMainMenuScene);
  EXPECT_TRUE(loaderObject().activeSelf());
  EXPECT_EQ(Constants::CURRENT_MODE, c.mode);
  EXPECT_EQ(clicksPlayed(), clicksBefore + 1);
  // The tap must add exactly one message, and the checks below index that second entry.
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_EQ(probe->seen[1].mode, c.mode) << "ShowAds comes after the mode is set";
  EXPECT_TRUE(probe->seen[1].loaderActive) << "ShowAds comes after the loader is shown";

  // The menu runs on while the match loads, showing the loader; a second tap chooses nothing.
  step();
  // If the match were already running, the widgets listed below would not be the menu's, so the
  // test stops here.
  ASSERT_EQ(rt.sceneName(), names::kMainMenuScene);
  // Drawn after (so over) the menu's background.
  int bgAt = -1, loaderAt = -1, i = 0;
  // The list is in drawing order, so a higher index lies on top. Both positions start at -1, which
  // means not found.
  for (const auto& w : widgets()) {
    if (w["texture"] == "menu/bg") bgAt = i;
    if (w["texture"] == "Loader/1") loaderAt = i;
    ++i;
  }
  EXPECT_GE(bgAt, 0);
  EXPECT_GT(loaderAt, bgAt);
  // Picks a mode other than the one chosen, since a repeated choice of the same mode would leave
  // CURRENT_MODE looking right.
  const sw::Vec2 other =
      c.button == swtest::kRandomButton ? swtest::kTargetButton : swtest::kRandomButton;
  // Press and release share one frame here, so the whole tap is handled before the scene can
  // change.
  push(sw::InputEventType::TouchDown, screenAt(other));
  push(sw::InputEventType::TouchUp, screenAt(other));
  step();
  ASSERT_EQ(rt.sceneName(), names::kMainMenuScene) << "the second tap must reach the menu";
  EXPECT_EQ(Constants::CURRENT_MODE, c.mode);
  EXPECT_EQ(probe->seen.size(), 2u);
  EXPECT_EQ(clicksPlayed(), clicksBefore + 1);
  // The number of frames the load takes is not fixed; up to ten more are allowed before the check
  // fails.
  for (int i = 0; i < 10 && rt.sceneName() != names::kGamePlayScene; ++i) step();
  EXPECT_EQ(rt.sceneName(), names::kGamePlayScene);
  EXPECT_EQ(Constants::CURRENT_MODE, c.mode);
  EXPECT_EQ(dumpErrors(), "");
}

// The two rows with explicit points press close to a button's edge on a wide screen: (135, 710) is
// just inside the top left corner of the first button, which starts at x 125 and y 705. A wrong
// scale on either axis would miss it.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuModeChoice,
    ::testing::Values(ModeCase{"TimeAttackMode", swtest::kTimeAttackButton, {1280, 800}},
                      ModeCase{"TargetMode", swtest::kTargetButton, {1280, 800}},
                      ModeCase{"RandomMode", swtest::kRandomButton, {1280, 800}},
                      ModeCase{"TimeAttackMode", {135, 710}, {2400, 1080}},
                      ModeCase{"TargetMode", swtest::kTargetButton, {1920, 1080}},
                      ModeCase{"RandomMode", {1150, 790}, {2400, 1080}}),
    [](const auto& info) {
      // The names in a suite must differ, and the modes repeat, so the screen width is added, as
      // in TargetMode_1920.
      return std::string(info.param.mode) + "_" + std::to_string(int(info.param.screen.x));
    });

TEST_F(MenuFixture, TapBesideTheModeButtonsChoosesNothing) {
  ASSERT_NO_FATAL_FAILURE(openMenu({2400, 1080}));
  // The points lie left of the first button, in the gap between the first two, above the middle
  // one and right of the last. Each is close enough to catch a button that has grown or shifted.
  for (sw::Vec2 miss :
       {sw::Vec2{120, 750}, sw::Vec2{455, 750}, sw::Vec2{640, 700}, sw::Vec2{1170, 750}})
    tap(miss);
  step(5);
  EXPECT_EQ(rt.sceneName(), names::kMainMenuScene);
  EXPECT_FALSE(loaderObject().activeSelf());
  EXPECT_EQ(Constants::CURRENT_MODE, "CurrentMode");
  // The one request is from start-up; the misses must not send another.
  EXPECT_EQ(showAdsSent(), 1);
}

// --- switches -----------------------------------------------------------------------------------

struct SwitchCase {
  const char* name;
  const char* sound;  // stored before the tap
  const char* music;
  sw::Vec2 control;
  const char* key;      // the preference the tap changes
  const char* written;  // its new value
  // Whether this tap plays the click sound.
  bool click;
  bool musicMuted;  // after the tap
  // The picture the tapped switch shows in its new state.
  const char* shown;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class MenuSwitch : public MenuFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MenuSwitch, WritesOnOrOffAndActsAtOnce) {
  const SwitchCase& c = GetParam();
  // Both keys are stored, since a missing Music would make the start reset both switches and lose
  // the case.
  writePrefs({{"Sound", c.sound}, {"Music", c.music}});
  ASSERT_NO_FATAL_FAILURE(openMenu());
  step(3);
  const int clicks = clicksPlayed();
  const json before = prefsOnDisk();

  push(sw::InputEventType::TouchDown, screenAt(c.control));
  step();
  push(sw::InputEventType::TouchUp, screenAt(c.control));
  step();
  // At once, in the frame of the release.
  EXPECT_EQ(prefsOnDisk().value(c.key, ""), c.written);
  EXPECT_EQ(music().mute, c.musicMuted);
  // Compared as a difference, so that only this tap is judged.
  EXPECT_EQ(clicksPlayed() - clicks, c.click ? 1 : 0);
  EXPECT_FALSE(widget("button", c.shown).is_null()) << c.shown;
  // Nothing else is written.
  json after = prefsOnDisk();
  // Puts the old value back under the changed key; comparing the whole store then also catches a
  // key that was added or removed.
  after[c.key] = before[c.key];
  EXPECT_EQ(after, before);
}

// The click follows the Sound value after the tap: switching sound off is silent, switching it on
// clicks, and a music tap clicks only while sound is on. Muting depends on Music alone.
INSTANTIATE_TEST_SUITE_P(
    Taps, MenuSwitch,
    ::testing::Values(SwitchCase{"SoundOffIsSilent", "ON", "ON", swtest::kSoundSwitch, "Sound",
                                 "OFF", false, false, "menu/soundOff"},
                      SwitchCase{"SoundOnClicks", "OFF", "ON", swtest::kSoundSwitch, "Sound", "ON",
                                 true, false, "menu/soundOn"},
                      SwitchCase{"MusicOffMutesAndClicks", "ON", "ON", swtest::kMusicSwitch,
                                 "Music", "OFF", true, true, "menu/musicOff"},
                      SwitchCase{"MusicOnUnmutesAndClicks", "ON", "OFF", swtest::kMusicSwitch,
                                 "Music", "ON", true, false, "menu/musicOn"},
                      SwitchCase{"MusicWithSoundOffIsSilent", "OFF", "ON", swtest::kMusicSwitch,
                                 "Music", "OFF", false, true, "menu/musicOff"},
                      SwitchCase{"MusicOnWithSoundOffIsSilent", "OFF", "OFF", swtest::kMusicSwitch,
                                 "Music", "ON", false, false, "menu/musicOn"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, SwitchingTwiceComesBackAndTheMusicFollowsEachTap) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  // With nothing stored, Music starts as ON, so the first tap is expected to write OFF.
  for (const char* expected : {"OFF", "ON", "OFF", "ON"}) {
    tap(swtest::kMusicSwitch);
    EXPECT_EQ(prefsOnDisk()["Music"], expected);
    EXPECT_EQ(music().mute, std::string(expected) == "OFF");
  }
  EXPECT_TRUE(music().isPlaying()) << "muting keeps the loop running";
}

TEST_F(MenuFixture, SettingsButtonClicksAndFlipsButTheGroupStaysWhereItIs) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  // The group's height of 260 equals the opened target height, yet it is expected in the closed
  // state too.
  const json group = json::array({25.0, 280.0, 95.0, 260.0});
  // Open, close and open again, so that the flag is seen going both ways and coming back.
  for (bool opened : {true, false, true}) {
    const int clicks = clicksPlayed();
    tap(swtest::kSettingsButton);
    EXPECT_EQ(MainMenuProbe::settingsOpened(menu()), opened);
    EXPECT_EQ(clicksPlayed(), clicks + 1);
    // The target height does follow the flag, although the drawn group does not move with it.
    EXPECT_FLOAT_EQ(MainMenuProbe::targetHeight(menu()), opened ? 260.0f : 0.0f);
    bool sawGroup = false;
    for (const auto& w : widgets())
      if (w["kind"] == "group") sawGroup = sawGroup || w["rect"] == group;
    EXPECT_TRUE(sawGroup);
    // The switches stay where they are, open or closed.
    EXPECT_EQ(widget("button", "menu/soundOn")["screen"], json::array({40.0, 310.0, 64.0, 64.0}));
  }
}

TEST_F(MenuFixture, EachModesBestStandsOverItsButtonButNotOverTheQuitDialog) {
  // No best is stored for the middle button's mode, which gives the "BEST 0" case.
  writePrefs({{"Sound", "ON"}, {"Music", "ON"}, {"time_high", 120}, {"random_high", 4500}});
  ASSERT_NO_FATAL_FAILURE(openMenu());
  struct Best {
    const char* text;
    float buttonX;
  };
  // A mode never played reads 0; each label is centred on its button's top edge.
  for (const Best b :
       {Best{"BEST 120", 125.0f}, Best{"BEST 0", 490.0f}, Best{"BEST 4500", 860.0f}}) {
    SCOPED_TRACE(b.text);
    // Stays null when no label has the text, and the assertion below then stops before its
    // rectangle is read.
    json found;
    for (const auto& w : widgets())
      if (w["kind"] == "label" && w["text"] == b.text) found = w;
    ASSERT_FALSE(found.is_null());
    const json& r = found["rect"];
    // A button is 300 wide, so its centre is 150 from its left edge: 125 gives 275 for the first
    // label.
    EXPECT_FLOAT_EQ(r[0].get<float>() + r[2].get<float>() * 0.5f, b.buttonX + 150.0f);
    EXPECT_LE(r[1].get<float>() + r[3].get<float>(), 705.0f) << "clear of the button";
  }
  // The back key opens the quit dialog, which is drawn in place of the menu's controls, so no
  // label of this style may remain.
  backKey();
  for (const auto& w : widgets()) EXPECT_NE(w["style"], "mode best") << w.dump();
}

TEST_F(MenuFixture, TheSettingsGearLightsUpWhilePressed) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  EXPECT_EQ(widget("button", "menu/btnSetting")["state"], "normal");
  // No release follows, so the button is still held when its state is read.
  push(sw::InputEventType::TouchDown, screenAt(swtest::kSettingsButton));
  step();
  EXPECT_EQ(widget("button", "menu/btnSetting")["state"], "active");
  EXPECT_EQ(widget("button", "menu/btnSetting")["style"], "settings gear");
  // Pressed, the disc under the gear turns volt.
  ASSERT_TRUE(menu().gearStyle.active.background);
  EXPECT_EQ(menu().gearStyle.active.background->name, "menu/gear_disc_pressed");
  EXPECT_EQ(menu().gearStyle.normal.background->name, "menu/gear_disc");
}

// --- help panel ---------------------------------------------------------------------------------

TEST_F(MenuFixture, HelpPanelBlocksTheMenuBehindIt) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  tap(swtest::kHelpButton);
  // Fatal, because with the panel closed the taps below would reach a live menu and the test would
  // show nothing about blocking.
  ASSERT_TRUE(MainMenuProbe::helpShown(menu()));
  // Opening the panel clicks once. The count must still be 1 after the blocked taps and after the
  // silent close.
  EXPECT_EQ(clicksPlayed(), 1);
  const json before = prefsOnDisk();
  // Each of these controls would leave a trace if it worked: a mode, a changed preference or the
  // settings flag, all checked below.
  for (sw::Vec2 p : {swtest::kTimeAttackButton, swtest::kTargetButton, swtest::kRandomButton,
                     swtest::kSoundSwitch, swtest::kMusicSwitch, swtest::kSettingsButton})
    tap(p);
  // Gives a scene load started by one of the taps time to show.
  step(5);
  EXPECT_EQ(rt.sceneName(), names::kMainMenuScene);
  EXPECT_FALSE(loaderObject().activeSelf());
  EXPECT_EQ(Constants::CURRENT_MODE, "CurrentMode");
  EXPECT_EQ(prefsOnDisk(), before);
  EXPECT_FALSE(MainMenuProbe::settingsOpened(menu()));
  EXPECT_EQ(clicksPlayed(), 1);
  // Drawn greyed, the panel itself active.
  EXPECT_EQ(widget("button", "time attack")["enabled"], false);
  EXPECT_EQ(widget("button", "menu/soundOn")["enabled"], false);
  EXPECT_EQ(widget("texture", "menu/helpTex")["enabled"], true);
  EXPECT_EQ(widget("texture", "menu/helpTex")["screen"],
            json::array({120.0, 110.0, 1040.0, 580.0}));

  // The close button is silent.
  tap(swtest::kHelpClose);
  EXPECT_FALSE(MainMenuProbe::helpShown(menu()));
  EXPECT_EQ(clicksPlayed(), 1);
  EXPECT_TRUE(widget("texture", "menu/helpTex").is_null());
  // The same button works once the panel is closed, so it was the panel that held the taps back.
  tap(swtest::kTargetButton);
  EXPECT_EQ(Constants::CURRENT_MODE, "TargetMode");
}

TEST_F(MenuFixture, HelpScrollsByDragAndWheelAndKeepsItsPlaceWhenReopened) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  tap(swtest::kHelpButton);
  // The text (980 x 1038) shows through a 1010 x 440 view: 598 of it is hidden below.
  drag(swtest::kHelpText, swtest::kHelpText - sw::Vec2(0, 150));
  EXPECT_NEAR(menu().scrollPosition.y, 150.0f, 0.01f);
  // The wheel scrolls where the pointer is.
  push(sw::InputEventType::MouseMove, screenAt(swtest::kHelpText));
  // A wheel event carries the amount turned in its position field, not a place on the screen,
  // which is why the pointer is moved first. Turning by -2 adds two wheel steps to the offset.
  sw::InputEvent wheel;
  wheel.type = sw::InputEventType::Wheel;
  wheel.position = {0.0f, -2.0f};
  input().pushEvent(wheel);
  step();
  EXPECT_NEAR(menu().scrollPosition.y, 150.0f + 2.0f * sw::Gui::kWheelStep, 0.01f);
  // Far more than there is to scroll, so the offset must stop at its limit, 1038 - 440 = 598.
  drag(swtest::kHelpText, swtest::kHelpText - sw::Vec2(0, 2000));
  EXPECT_NEAR(menu().scrollPosition.y, 598.0f, 0.01f);
  // Starts from the limit and not from the excess of the last drag: 598 - 100 = 498.
  drag(swtest::kHelpText, swtest::kHelpText + sw::Vec2(0, 100));
  EXPECT_NEAR(menu().scrollPosition.y, 498.0f, 0.01f);
  // The text is 980 wide in a view of 1010, so there is nothing to scroll sideways.
  EXPECT_EQ(menu().scrollPosition.x, 0.0f);

  tap(swtest::kHelpClose);
  ASSERT_FALSE(MainMenuProbe::helpShown(menu()));
  // Some frames with the panel closed, in which the offset must not be reset.
  step(10);
  tap(swtest::kHelpButton);
  ASSERT_TRUE(MainMenuProbe::helpShown(menu()));
  EXPECT_NEAR(menu().scrollPosition.y, 498.0f, 0.01f);
  // The text is drawn at that offset: group (120, 110), view at (10, 100) inside it.
  EXPECT_EQ(widget("texture", "menu/help")["screen"][1], 110.0 + 100.0 - 498.0);
}

TEST_F(MenuFixture, HelpIsScaledWithTheScreenAndDragsFollowTheScale) {
  // The axes scale separately: 2400 / 1280 = 1.875 across and 1080 / 800 = 1.35 down.
  ASSERT_NO_FATAL_FAILURE(openMenu({2400, 1080}));
  tap(swtest::kHelpButton);
  ASSERT_TRUE(MainMenuProbe::helpShown(menu()));
  EXPECT_EQ(widget("texture", "menu/helpTex")["screen"],
            json::array({120.0 * 1.875, 110.0 * 1.35, 1040.0 * 1.875, 580.0 * 1.35}));
  // The drag is given in layout units: 100 of them are 135 pixels on this screen, yet the offset
  // must grow by 100.
  drag(swtest::kHelpText, swtest::kHelpText - sw::Vec2(0, 100));
  EXPECT_NEAR(menu().scrollPosition.y, 100.0f, 0.01f);
}

// --- quit dialog --------------------------------------------------------------------------------

TEST_F(MenuFixture, BackKeyOpensTheQuitDialogEachPressLogsAndClicks) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  // The second press finds the dialog already open. It must leave it open and not toggle it, but
  // still log and click.
  for (int press = 1; press <= 2; ++press) {
    backKey();
    step();
    EXPECT_TRUE(MainMenuProbe::quitShown(menu()));
    // The records add up over the run, so the total equals the number of presses.
    EXPECT_EQ(int(records("log", "text", "Quit Ads").size()), press);
    EXPECT_EQ(clicksPlayed(), press);
  }
  // Only the background and the dialog: no mode button, no switch.
  EXPECT_TRUE(widget("button", "time attack").is_null());
  EXPECT_TRUE(widget("button", "menu/soundOn").is_null());
  EXPECT_EQ(widget("texture", "menu/quit_bg")["rect"], json::array({340.0, 220.0, 600.0, 360.0}));
  EXPECT_EQ(widget("texture", "menu/quit_heading")["rect"],
            json::array({440.0, 315.0, 400.0, 90.0}));
  EXPECT_EQ(widget("button", "quit yes")["rect"], json::array({520.0, 430.0, 100.0, 80.0}));
  EXPECT_EQ(widget("button", "quit no")["rect"], json::array({670.0, 430.0, 100.0, 80.0}));
  // The backdrop box takes the taps meant for the menu underneath.
  tap(swtest::kTargetButton);
  EXPECT_EQ(Constants::CURRENT_MODE, "CurrentMode");

  tap(swtest::kQuitCancel);
  EXPECT_FALSE(MainMenuProbe::quitShown(menu()));
  // Two clicks came from the back key and the third from cancelling; the tap on the covered menu
  // added none.
  EXPECT_EQ(clicksPlayed(), 3);
  // Cancelling must only close the dialog and leave the application running.
  EXPECT_FALSE(rt.quitRequested());
  EXPECT_FALSE(widget("button", "time attack").is_null());
}

TEST_F(MenuFixture, BackKeyFromHelpAndCancelReturnsToHelp) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  tap(swtest::kHelpButton);
  // Gives the panel an offset other than zero, so its survival through the dialog can be told from
  // a reset.
  drag(swtest::kHelpText, swtest::kHelpText - sw::Vec2(0, 120));
  backKey();
  step();
  EXPECT_TRUE(MainMenuProbe::quitShown(menu()));
  // The dialog hides the panel without closing it, which is why cancelling brings it back.
  EXPECT_TRUE(widget("texture", "menu/helpTex").is_null());
  tap(swtest::kQuitCancel);
  EXPECT_FALSE(MainMenuProbe::quitShown(menu()));
  EXPECT_TRUE(MainMenuProbe::helpShown(menu()));
  EXPECT_FALSE(widget("texture", "menu/helpTex").is_null());
  EXPECT_NEAR(menu().scrollPosition.y, 120.0f, 0.01f);
}

TEST_F(MenuFixture, ConfirmQuitsSilentlyWithStatusZeroAndThePrefsOnDisk) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  // Changes a preference first, so the file read at the end must hold the new value and not just
  // the defaults.
  tap(swtest::kSoundSwitch);
  backKey();
  step();
  // Taken after the back key has had its effect, so the difference covers the confirming tap
  // alone.
  const int clicks = clicksPlayed();
  push(sw::InputEventType::TouchDown, screenAt(swtest::kQuitConfirm));
  step();
  push(sw::InputEventType::TouchUp, screenAt(swtest::kQuitConfirm));
  step();
  // Quitting is only a request to the runtime, so the test goes on and can read the exit code and
  // the file.
  EXPECT_TRUE(rt.quitRequested());
  EXPECT_EQ(rt.exitCode(), 0);
  EXPECT_EQ(clicksPlayed(), clicks);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  // Music is there because the start wrote ON into the empty store.
  EXPECT_EQ(prefsOnDisk(), (json{{"Sound", "OFF"}, {"Music", "ON"}}));
}

}  // namespace

#pragma once
// A real runtime with every module a headless run has, the game's scenes, the generated assets
// and a preferences file in a fresh folder of its own. Taps go in as raw touch events through
// the Input module, at reference positions scaled to the screen, as a finger would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "match/constants.h"
#include "match/scene_contract.h"
#include "match/shared_state.h"
#include "menus/loader.h"
#include "menus/main_menu.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/host/module_set.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/texture_loader.h"
#include "platform/tween/tweens.h"
#include "scenes/main_menu_scene.h"
#include "scenes/scenes.h"

// MainMenu's and Loader's working state, for tests (the classes name these probes friends).
class MainMenuProbe {
 public:
  static bool settingsOpened(const MainMenu& m) { return m.isSettingsOpened; }
  static bool helpShown(const MainMenu& m) { return m.isHelpShown; }
  static bool quitShown(const MainMenu& m) { return m.isquit; }
  static float targetHeight(const MainMenu& m) { return m.targetHeight; }
};
class LoaderProbe {
 public:
  static sw::Rect rect(const Loader& l) { return l.loadingRect; }
  static const sw::Texture* current(const Loader& l) { return l.currentTex.get(); }
};

namespace swtest {

inline constexpr float kDt = 1.0f / 60.0f;

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    rt.log().setEcho(false);
    rt.trace().captureInMemory(true);
    sw::addGameModules(rt, {.drawsGui = true});
    rt.resources().setAssetFolder(SWERVE_TEST_ASSET_DIR);
    registerScenes(rt);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    prefsDir = std::filesystem::temp_directory_path() /
               ("swerve-menu-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(prefsDir);
    std::filesystem::create_directories(prefsDir);
  }
  void TearDown() override {
    resetSharedState();
    std::filesystem::remove_all(prefsDir);
  }

  // The preferences file the program finds at start (before open()).
  void writePrefs(const nlohmann::json& values) { std::ofstream(prefsFile()) << values.dump(); }
  std::filesystem::path prefsFile() const { return prefsDir / "prefs.json"; }
  // What is on disk now.
  nlohmann::json prefsOnDisk() const {
    std::ifstream in(prefsFile());
    if (!in) return nlohmann::json::object();
    return nlohmann::json::parse(in);
  }

  // Opens the preferences, loads the menu at `screen` and runs its first frame.
  void openMenu(sw::Vec2 screen = {1280.0f, 800.0f}) {
    rt.setScreenSize(screen);
    rt.prefs().open(prefsDir.string());
    rt.loadScene(names::kMainMenuScene);
    rt.frame(kDt);
    ASSERT_NE(rt.scene(), nullptr) << "the menu was rejected: " << dumpErrors();
    ASSERT_EQ(rt.sceneName(), names::kMainMenuScene);
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.frame(kDt);
  }

  sw::Scene& scene() { return *rt.scene(); }
  sw::SceneObject& object(const std::string& name) {
    sw::SceneObject* o = scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  MainMenu& menu() { return *object(MainMenuScene::kMenuName).get<MainMenu>(); }
  sw::SceneObject& loaderObject() { return object(MainMenuScene::kLoaderName); }
  sw::AudioSource& music() { return *object(names::kBgSound).get<sw::AudioSource>(); }
  sw::Input& input() { return rt.module<sw::Input>(); }
  sw::Gui& gui() { return rt.module<sw::Gui>(); }

  // A reference position (1280 x 800, origin top-left) as screen pixels, origin bottom-left.
  sw::Vec2 screenAt(sw::Vec2 ref) const {
    const sw::Vec2 s = rt.screenSize();
    return {ref.x * s.x / 1280.0f, sw::flipRow(ref.y * s.y / 800.0f, s.y)};
  }
  void push(sw::InputEventType type, sw::Vec2 screen) {
    sw::InputEvent e;
    e.type = type;
    e.position = screen;
    input().pushEvent(e);
  }
  // A finger down in one frame and up in the next, at a reference position.
  void tap(sw::Vec2 ref) {
    push(sw::InputEventType::TouchDown, screenAt(ref));
    step();
    push(sw::InputEventType::TouchUp, screenAt(ref));
    step();
  }
  // A finger pressed at `from`, moved and released at `to`, one frame each (reference units).
  void drag(sw::Vec2 from, sw::Vec2 to) {
    push(sw::InputEventType::TouchDown, screenAt(from));
    step();
    push(sw::InputEventType::TouchMove, screenAt(to));
    step();
    push(sw::InputEventType::TouchUp, screenAt(to));
    step();
  }
  // The back key (Escape) goes down in the next frame.
  void backKey() {
    sw::InputEvent e;
    e.type = sw::InputEventType::Key;
    e.key = sw::kKeyBack;
    input().pushEvent(e);
    step();
  }

  // Widgets of the last drawing pass.
  nlohmann::json widgets() const { return rt.findModule<sw::Gui>()->traceWidgets(); }
  // The first widget of that kind with that texture (or style, for buttons without one).
  nlohmann::json widget(const std::string& kind, const std::string& textureOrStyle) const {
    for (const auto& w : widgets())
      if (w["kind"] == kind && (w["texture"] == textureOrStyle || w["style"] == textureOrStyle))
        return w;
    return nullptr;
  }

  // Trace records of a kind, optionally with a field holding a value.
  std::vector<nlohmann::json> records(const std::string& kind, const std::string& field = {},
                                      const std::string& value = {}) {
    std::vector<nlohmann::json> out;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == kind && (field.empty() || r.value(field, "") == value))
        out.push_back(r);
    return out;
  }
  int clicksPlayed() { return int(records("audio", "clip", "sfx/click").size()); }
  int showAdsSent() { return int(records("message", "name", names::kShowAds).size()); }
  std::string dumpErrors() {
    std::string out;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == "error" || r.value("level", "") == "error") out += r.dump() + "\n";
    return out;
  }

  std::filesystem::path prefsDir;
  sw::Runtime rt;
};

// Reference centres of the menu's controls (their rectangles as the menu lays them out).
inline constexpr sw::Vec2 kTimeAttackButton{275.0f, 750.0f};
inline constexpr sw::Vec2 kTargetButton{640.0f, 750.0f};
inline constexpr sw::Vec2 kRandomButton{1010.0f, 750.0f};
inline constexpr sw::Vec2 kSettingsButton{82.0f, 269.0f};
// The settings group is at (25, 280); the switches are 64 x 64.
inline constexpr sw::Vec2 kSoundSwitch{25.0f + 15.0f + 32.0f, 280.0f + 30.0f + 32.0f};
inline constexpr sw::Vec2 kMusicSwitch{25.0f + 18.0f + 32.0f, 280.0f + 105.0f + 32.0f};
inline constexpr sw::Vec2 kHelpButton{25.0f + 18.0f + 32.0f, 280.0f + 172.0f + 32.0f};
// The help panel (1040 x 580) is centred: (120, 110); its close button at (940, 0, 90, 80).
inline constexpr sw::Vec2 kHelpClose{120.0f + 940.0f + 45.0f, 110.0f + 40.0f};
inline constexpr sw::Vec2 kHelpText{640.0f, 450.0f};
inline constexpr sw::Vec2 kQuitConfirm{570.0f, 470.0f};
inline constexpr sw::Vec2 kQuitCancel{720.0f, 470.0f};

}  // namespace swtest

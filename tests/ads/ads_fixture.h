#pragma once
// A real runtime with the modules of a headless run (the module set of platform/host), the
// generated assets, the game's scenes and the advertising module with the shipped settings made
// quick (short delays, no frequency limits, none held back for the first match) unless a test
// gives its own. Input goes in as raw finger events.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/shared_state.h"
#include "platform/ads/ads.h"
#include "platform/ads/house_interstitials.h"
#include "platform/audio/audio.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/host/module_set.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/texture_loader.h"
#include "platform/tween/tweens.h"
#include "scenes/scenes.h"

namespace swtest {

inline constexpr float kDt = 0.02f;

class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    rt.log().setEcho(false);
    rt.trace().captureInMemory(true);
    rt.resources().setAssetFolder(SWERVE_TEST_ASSET_DIR);
    sw::addGameModules(rt, {.drawsGui = true});
    audio = &rt.module<sw::Audio>();
    registerScenes(rt);
  }
  void TearDown() override { resetSharedState(); }

  // The shipped settings with delays of a fraction of a second and no frequency limits.
  static sw::AdSettings quickSettings() {
    static sw::Trace noTrace;
    static sw::Log quiet(noTrace);
    quiet.setEcho(false);
    sw::AdSettings s = sw::AdSettings::load(
        std::string(SWERVE_TEST_ASSET_DIR) + "/" + sw::Ads::kSettingsFile, quiet);
    s.interstitial.initialiseSeconds = 0.5f;
    s.interstitial.loadSeconds = 0.5f;
    s.interstitial.showSeconds = 6.0f;
    s.interstitial.closeButtonSeconds = 2.0f;
    s.native.loadSeconds = 0.4f;
    s.native.imageSeconds = 1.0f;
    s.policy.secondsBetween = 0;
    s.policy.noneBeforeFirstMatch = false;
    return s;
  }

  sw::Ads& addAds(const sw::AdSettings& settings = quickSettings()) {
    ads = &rt.addModule<sw::Ads>(rt, settings);
    ads->setBrowser([this](const std::string& a) {
      opened.push_back(a);
      return true;
    });
    return *ads;
  }
  sw::HouseInterstitials& house() {
    return dynamic_cast<sw::HouseInterstitials&>(ads->interstitial());
  }

  // Loads a scene made by `build` and runs its first frame.
  void show(std::function<void(sw::Scene&)> build) {
    rt.registerScene("test", [build](sw::Scene& s) { build(s); });
    load("test");
  }
  void load(const std::string& name) {
    rt.loadScene(name);
    step();
    ASSERT_NE(rt.scene(), nullptr);
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.frame(kDt);
  }
  void stepSeconds(double s) { step(int(s / kDt + 0.5)); }
  // Steps until `done` holds, at most `seconds`; true when it did.
  bool stepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < int(seconds / kDt + 0.5); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  // A finger at a screen point counted from the top-left, as in a screenshot.
  void finger(sw::InputEventType type, sw::Vec2 at) {
    sw::InputEvent e;
    e.type = type;
    e.position = {at.x, sw::flipRow(at.y, rt.screenSize().y)};
    rt.module<sw::Input>().pushEvent(e);
  }
  void tap(sw::Vec2 at) {
    finger(sw::InputEventType::TouchDown, at);
    step();
    finger(sw::InputEventType::TouchUp, at);
    step();
  }
  // The middle of a retained element's rectangle on screen (reference 1280 x 800).
  sw::Vec2 onScreen(sw::Rect r) const {
    const sw::Vec2 s = rt.screenSize();
    return {(r.x + r.w * 0.5f) * s.x / 1280.0f, (r.y + r.h * 0.5f) * s.y / 800.0f};
  }

  // Lines written to the log so far, and records of one trace kind.
  std::vector<std::string> logs(const char* level = nullptr) {
    std::vector<std::string> out;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == "log" && (!level || r.value("level", "") == level))
        out.push_back(r.value("text", ""));
    return out;
  }
  int count(const std::string& text) {
    int n = 0;
    for (const std::string& l : logs())
      if (l == text) ++n;
    return n;
  }
  std::vector<std::string> adEvents() {
    std::vector<std::string> out;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == "ad") out.push_back(r.value("event", ""));
    return out;
  }
  int shows() {
    int n = 0;
    for (const std::string& e : adEvents()) n += e == "interstitial shown";
    return n;
  }

  sw::Runtime rt;
  sw::Audio* audio = nullptr;
  sw::Ads* ads = nullptr;
  std::vector<std::string> opened;
};

}  // namespace swtest

// A headless frame of the main menu as it ships (with the native panel filled in), against the
// same menu without the panel, and a frame of an empty scene with an interstitial up against
// the same frame with none: what the advertising costs per frame. Compare the pairs' ratios.
// Assets: <build>/assets, found through SWERVE_ASSET_DIR or as build/assets from the root.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "match/scene_contract.h"
#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/render/texture_loader.h"
#include "scenes/scenes.h"

namespace {

std::string assetFolder() {
  const char* assets = std::getenv("SWERVE_ASSET_DIR");
  return assets ? assets : "build/assets";
}

struct Rig {
  sw::Runtime rt;
  sw::Ads* ads = nullptr;
  explicit Rig(sw::AdSettings settings) {
    rt.log().setEcho(false);
    rt.resources().setAssetFolder(assetFolder());
    rt.addModule<sw::Input>();
    rt.addModule<sw::Gui>(rt);
    rt.addModule<sw::Audio>(rt, std::make_unique<sw::SilentAudioBackend>());
    sw::installTextureLoader(rt.resources());
    ads = &rt.addModule<sw::Ads>(rt, std::move(settings));
    registerScenes(rt);
  }
  void run(double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) rt.frame(1.0f / 60.0f);
  }
};

sw::AdSettings shipped() {
  sw::Trace trace;
  sw::Log log(trace);
  log.setEcho(false);
  return sw::AdSettings::load(assetFolder() + "/" + sw::Ads::kSettingsFile, log);
}

void menu(benchmark::State& state, bool panel) {
  Rig rig(shipped());
  rig.rt.loadScene(names::kMainMenuScene);
  rig.run(3);
  if (!panel) rig.rt.scene()->find("NativeAdPanel")->setActive(false);
  for (auto _ : state) rig.rt.frame(1.0f / 60.0f);
}

void interstitial(benchmark::State& state, bool up) {
  sw::AdSettings s = shipped();
  // Up for the whole run, and at once.
  s.interstitial.showSeconds = 1e9f;
  s.policy = {0, false};
  Rig rig(s);
  rig.rt.loadScene("Empty");
  rig.ads->interstitial().initialize(s.interstitial.gameId, true);
  rig.run(6);
  if (up) rig.ads->interstitial().show();
  if (up != rig.ads->interstitial().isShowing()) state.SkipWithError("no interstitial");
  for (auto _ : state) rig.rt.frame(1.0f / 60.0f);
}

void BM_MenuFrameWithNativePanel(benchmark::State& s) {
  menu(s, true);
}
void BM_MenuFrameWithoutNativePanel(benchmark::State& s) {
  menu(s, false);
}
void BM_FrameWithInterstitialUp(benchmark::State& s) {
  interstitial(s, true);
}
void BM_FrameWithNoInterstitial(benchmark::State& s) {
  interstitial(s, false);
}

BENCHMARK(BM_MenuFrameWithNativePanel);
BENCHMARK(BM_MenuFrameWithoutNativePanel);
BENCHMARK(BM_FrameWithInterstitialUp);
BENCHMARK(BM_FrameWithNoInterstitial);

}  // namespace

BENCHMARK_MAIN();

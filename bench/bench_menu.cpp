// From the main menu to the first frame of the match: the frames from the one that handles a
// tap on a mode button to the end of the first "Game Play" frame, rendered offscreen (the GPU
// finished), as the program runs them. "Cold" is the first match of a run (nothing loaded
// yet); "Warm" a later one (menu, match, menu, match). The "vs_menu_frame" counter is the time
// as a multiple of one ordinary menu frame measured in the same run; "frames" counts the frames
// it took, so a figure above one frame shows how long the loader had to stand in.
// Assets: <build>/assets, found through SWERVE_ASSET_DIR or as build/assets from the root.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "match/scene_contract.h"
#include "match/shared_state.h"
#include "platform/core/runtime.h"
#include "platform/host/engine.h"
#include "platform/host/offscreen_backend.h"
#include "platform/input/input.h"
#include "scenes/scenes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;

// The offscreen program: backend, runtime with every module, the game's scenes.
struct Program {
  sw::OffscreenBackend backend;
  std::unique_ptr<sw::Runtime> rt = std::make_unique<sw::Runtime>();
  bool ok = false;
  Program() {
    rt->log().setEcho(false);
    sw::HostOptions o;
    o.kind = sw::HostKind::Offscreen;
    o.size = {1280.0f, 800.0f};
    if (!backend.open(*rt, o, "Swerve")) return;
    rt->setScreenSize(backend.drawableSize());
    backend.addModules(*rt, o);
    const char* assets = std::getenv("SWERVE_ASSET_DIR");
    rt->resources().setAssetFolder(assets ? assets : "build/assets");
    rt->prefs().open("");
    registerScenes(*rt);
    ok = true;
  }
  ~Program() { rt.reset(); }
  // One frame as the host runs it, waiting for the GPU so the time is the frame's whole cost.
  void frame() {
    rt->frame(kDt);
    glFinish();
    backend.present();
  }
  void tap(sw::Vec2 screen) {
    auto& input = rt->module<sw::Input>();
    input.pushEvent({sw::InputEventType::TouchDown, 0, screen, 0});
    frame();
    input.pushEvent({sw::InputEventType::TouchUp, 0, screen, 0});
  }
};

// The target button's centre in screen pixels (origin bottom-left) at 1280 x 800.
constexpr sw::Vec2 kTargetButton{640.0f, 50.0f};

struct Trip {
  double seconds;
  int frames;
  double longestFrame;
};

// From the frame that handles the release to the end of the first match frame.
Trip menuToMatch(Program& p) {
  p.tap(kTargetButton);
  const auto t0 = Clock::now();
  Trip trip{0, 0, 0};
  do {
    const auto f0 = Clock::now();
    p.frame();
    ++trip.frames;
    trip.longestFrame =
        std::max(trip.longestFrame, std::chrono::duration<double>(Clock::now() - f0).count());
  } while (p.rt->sceneName() != names::kGamePlayScene && trip.frames < 600);
  // The loop ends after the load frame: the first frame of the match is that one.
  trip.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return trip;
}

double menuFrame(Program& p) {
  const auto t0 = Clock::now();
  for (int i = 0; i < 30; ++i) p.frame();
  return std::chrono::duration<double>(Clock::now() - t0).count() / 30.0;
}

// Sums over the iterations, shown as averages.
struct Totals {
  double seconds = 0, vsFrame = 0, frames = 0, longest = 0;
  void add(benchmark::State& state, double s, double frameSeconds, int f, double longestFrame) {
    state.SetIterationTime(s);
    seconds += s;
    vsFrame += s / frameSeconds;
    frames += f;
    longest += longestFrame;
  }
  void report(benchmark::State& state) const {
    const double n = double(state.iterations());
    state.counters["vs_menu_frame"] = vsFrame / n;
    state.counters["frames"] = frames / n;
    state.counters["longest_frame_ms"] = 1000.0 * longest / n;
  }
};

// Each iteration a fresh program: the menu, `idleFrames` frames shown, then the tap.
void coldRuns(benchmark::State& state, double idleBudget, double waitingBudget, int idleFrames) {
  Totals totals;
  for (auto _ : state) {
    resetSharedState();
    Program p;
    if (!p.ok) {
      state.SkipWithError("no offscreen GL context (SDL_VIDEODRIVER=offscreen?)");
      return;
    }
    p.rt->setLoadAheadBudget(idleBudget, waitingBudget);
    p.rt->loadScene(names::kMainMenuScene);
    for (int i = 0; i < idleFrames; ++i) p.frame();
    const double frame = menuFrame(p);
    const Trip t = menuToMatch(p);
    totals.add(state, t.seconds, frame, t.frames, t.longestFrame);
  }
  totals.report(state);
}

// The first match of a run. Argument: the load-ahead budget per frame in milliseconds (0 as
// offscreen and headless runs load, 8 as a window does).
void BM_MenuToFirstMatchFrameCold(benchmark::State& state) {
  coldRuns(state, 0.0, double(state.range(0)) / 1000.0, 0);
}
BENCHMARK(BM_MenuToFirstMatchFrameCold)
    ->Arg(0)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The first match of a run, chosen after two seconds in the menu with the window's budgets:
// the match's art has loaded ahead while the menu was shown.
void BM_MenuToFirstMatchFrameAfterTwoSecondsInTheMenu(benchmark::State& state) {
  coldRuns(state, 0.003, 0.008, 90);
}
BENCHMARK(BM_MenuToFirstMatchFrameAfterTwoSecondsInTheMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A later match: menu, match, menu, match.
void BM_MenuToFirstMatchFrameWarm(benchmark::State& state) {
  resetSharedState();
  Program p;
  if (!p.ok) {
    state.SkipWithError("no offscreen GL context (SDL_VIDEODRIVER=offscreen?)");
    return;
  }
  p.rt->loadScene(names::kMainMenuScene);
  menuFrame(p);
  menuToMatch(p);
  Totals totals;
  for (auto _ : state) {
    p.rt->loadScene(names::kMainMenuScene);
    const double frame = menuFrame(p);
    const Trip t = menuToMatch(p);
    totals.add(state, t.seconds, frame, t.frames, t.longestFrame);
  }
  totals.report(state);
}
BENCHMARK(BM_MenuToFirstMatchFrameWarm)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

// An offscreen frame of a stadium-like test scene (textured ground, boxes, balls with shadows,
// one of them rolling, transparent nets, a line, a GUI overlay) against a bare
// clear-and-present loop of the same size, seen by a still camera: with the still world reused
// (argument 1) and drawn whole each frame (0). The "vs_clear" counter is the frame's cost as a
// multiple of the bare loop's.
//
// Then the game's own "Game Play" match at 1280x800, played offscreen to one kick: fragments
// per pixel of an aiming frame and of one with the ball in flight (Renderer::countFragments:
// "shaded" are those the depth test passed, "rasterised" every one the triangles covered), and
// the median frame of each phase against the bare loop. Assets: <build>/assets, found through
// SWERVE_ASSET_DIR or as build/assets from the root.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "match/constants.h"
#include "match/scene_contract.h"
#include "match/shared_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gui/draw_list.h"
#include "platform/host/engine.h"
#include "platform/host/offscreen_backend.h"
#include "platform/render/renderer.h"
#include "scenes/scenes.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

struct Offscreen {
  // The runtime (and its GL objects) goes before the context.
  sw::OffscreenBackend backend;
  sw::Runtime runtime;
  sw::Renderer* renderer = nullptr;
  bool ok = false;
  Offscreen() {
    runtime.log().setEcho(false);
    sw::HostOptions o;
    o.kind = sw::HostKind::Offscreen;
    o.size = {float(kWidth), float(kHeight)};
    ok = backend.open(runtime, o, "Swerve");
    if (!ok) return;
    runtime.setScreenSize(backend.drawableSize());
    renderer = &runtime.addModule<sw::Renderer>(runtime);
    ok = renderer->ready();
  }
};

Offscreen& offscreen() {
  static Offscreen o;
  return o;
}

sw::TexturePtr stripes() {
  auto t = std::make_shared<sw::Texture>();
  t->name = "bench/stripes";
  t->width = 64;
  t->height = 64;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool light = (y / 32) == 0;
      t->rgba.insert(t->rgba.end(),
                     {std::uint8_t(light ? 90 : 70), std::uint8_t(light ? 175 : 150), 70, 255});
    }
  return t;
}

void buildScene(sw::Scene& s, const sw::TexturePtr& grass) {
  auto& cam = s.create("Camera");
  cam.setPosition({0.0f, 2.86f, -8.0f});
  cam.setRotation(sw::eulerDegrees(8.0f, 0.0f, 0.0f));
  cam.add<sw::Camera>();
  sw::Material ground;
  ground.texture = grass;
  ground.tiling = {1.0f, 14.0f};
  s.create("Ground").add<sw::MeshRenderer>(sw::Mesh::plane(70, 110), ground);
  const auto box = sw::Mesh::box();
  const auto ball = sw::Mesh::sphere(0.5f, 24, 16);
  for (int i = 0; i < 60; ++i) {
    auto& o = s.create("Seat");
    o.setPosition(
        {float(i % 20) * 3.0f - 30.0f, 1.0f + float(i / 20) * 2.0f, 30.0f + float(i / 20) * 2.0f});
    o.setLocalScale({2.8f, 1.5f, 1.5f});
    sw::Material m;
    m.color = {0.2f + 0.01f * float(i), 0.3f, 0.7f, 1.0f};
    o.add<sw::MeshRenderer>(box, m);
  }
  for (int i = 0; i < 10; ++i) {
    auto& o = s.create("Ball");
    o.setPosition({float(i) - 4.5f, 0.11f + 0.2f * float(i), float(i) * 1.5f});
    o.setLocalScale(sw::Vec3(0.22f));
    o.add<sw::MeshRenderer>(ball, sw::Material{}).castsShadow = true;
  }
  sw::Material net;
  net.color = {1.0f, 1.0f, 1.0f, 0.35f};
  net.transparent = true;
  net.doubleSided = true;
  for (float z : {11.0f, 12.5f}) {
    auto& o = s.create("Net");
    o.setPosition({0.0f, 1.22f, z});
    o.add<sw::MeshRenderer>(sw::Mesh::quad(7.32f, 2.44f), net);
  }
  auto& line = s.create("Path").add<sw::LineRenderer>();
  line.setPositionCount(40);
  for (int i = 0; i < 40; ++i)
    line.setPosition(i, {std::sin(float(i) * 0.2f), 0.5f + float(i) * 0.05f, float(i) * 0.3f});
}

sw::DrawList hud() {
  sw::DrawList list;
  const sw::Rect whole{0, 0, float(kWidth), float(kHeight)};
  for (int i = 0; i < 60; ++i)
    list.commands.push_back({sw::Rect{float(i % 10) * 60.0f, float(i / 10) * 12.0f, 50, 10},
                             {0, 0},
                             {1, 1},
                             {1.0f, 1.0f, 1.0f, 0.6f},
                             nullptr,
                             whole});
  return list;
}

void clearAndPresent(Offscreen& o) {
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0.4f, 0.6f, 0.9f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  o.backend.present();
  glFinish();
}

double bareSecondsPerFrame(Offscreen& o) {
  for (int i = 0; i < 20; ++i) clearAndPresent(o);
  const auto start = std::chrono::steady_clock::now();
  constexpr int kFrames = 200;
  for (int i = 0; i < kFrames; ++i) clearAndPresent(o);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

void BM_BareClearAndPresent(benchmark::State& state) {
  Offscreen& o = offscreen();
  if (!o.ok) {
    state.SkipWithError("no offscreen GL ES context");
    return;
  }
  for (auto _ : state) clearAndPresent(o);
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond);

void BM_TestSceneFrame(benchmark::State& state) {
  Offscreen& o = offscreen();
  if (!o.ok) {
    state.SkipWithError("no offscreen GL ES context");
    return;
  }
  const sw::TexturePtr grass = stripes();
  o.runtime.registerScene("bench", [&](sw::Scene& s) { buildScene(s, grass); });
  o.runtime.loadScene("bench");
  const sw::DrawList list = hud();
  o.renderer->setStaticReuse(state.range(0) != 0);
  o.runtime.frame(1.0f / 60.0f);  // the scene loads
  sw::SceneObject* rolling = o.runtime.scene()->find("Ball");
  float x = 0.0f;
  auto frame = [&] {
    x = x > 4.0f ? -4.0f : x + 0.02f;
    rolling->setPosition({x, 0.11f, 2.0f});
    o.runtime.frame(1.0f / 60.0f);
    o.renderer->drawGui(list);
    o.backend.present();
    glFinish();
  };
  for (int i = 0; i < 10; ++i) frame();
  const double bare = bareSecondsPerFrame(o);
  const auto start = std::chrono::steady_clock::now();
  std::int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const double scene =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      double(frames);
  state.counters["vs_clear"] = bare > 0 ? scene / bare : 0.0;
  state.counters["draw_calls"] = o.renderer->stats().drawCalls;
  state.counters["state_changes"] = o.renderer->stats().stateChanges;
  state.counters["meshes_reused"] = o.renderer->stats().meshesReused;
}
BENCHMARK(BM_TestSceneFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// CPU time of every thread of the process, the rasteriser's included.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double medianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The match from its start to a second after the first kick, one run; with argument 0 every
// frame puts the whole still world back, with 1 only what changed.
void BM_GamePlayFrames(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("swerve_bench_render_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path script = folder / "script.txt";
  // Past the intro, then a kick towards the goal at 8 s (the performance table's first).
  std::ofstream(script) << "1.5 tap 640 400\n8.0 swipe 640 680 580 490 0.15\n";
  sw::HostOptions options;
  options.kind = sw::HostKind::Offscreen;
  options.scene = names::kGamePlayScene;
  options.seed = 1;
  options.seedGiven = true;
  options.seconds = 9.3;
  options.scriptFile = script.string();
  options.traceFile = "/dev/null";
  options.prefsDir = folder.string();
  const char* assets = std::getenv("SWERVE_ASSET_DIR");
  options.assetDir = assets ? assets : "build/assets";
  resetSharedState();
  Constants::CURRENT_MODE = names::kTargetMode;
  sw::GameSetup setup;
  setup.appName = "Swerve";
  setup.registerScenes = registerScenes;
  for (auto _ : state) {
    sw::Engine engine(options);
    std::string error;
    sw::Renderer* renderer = nullptr;
    if (engine.start(setup, error)) renderer = engine.runtime().findModule<sw::Renderer>();
    if (!renderer || !renderer->ready()) {
      state.SkipWithError(("no offscreen match: " + error).c_str());
      break;
    }
    renderer->setPartialRedraw(state.range(0) != 0);
    // Fragments are counted in two frames of each phase (the ball waits on the spot in the
    // last two seconds before the kick and flies in the second after it), left out of the
    // times.
    struct Count {
      double at;
      sw::FragmentCount what;
      const char* name;
    };
    constexpr double kFrame = 1.0 / 60.0;
    const Count counts[] = {
        {7.0, sw::FragmentCount::Shaded, "aiming_shaded_per_pixel"},
        {7.0 + kFrame, sw::FragmentCount::Rasterised, "aiming_rasterised_per_pixel"},
        {8.7, sw::FragmentCount::Shaded, "flight_shaded_per_pixel"},
        {8.7 + kFrame, sw::FragmentCount::Rasterised, "flight_rasterised_per_pixel"}};
    std::vector<double> aiming, flight;
    double aimingCpu = 0, flightCpu = 0, aimingRepainted = 0, aimingDraws = 0;
    for (bool more = true; more;) {
      const double t = engine.runtime().time().runTime;
      const Count* count = nullptr;
      for (const Count& c : counts)
        if (std::abs(t - c.at) < kFrame / 2) count = &c;
      renderer->countFragments(count ? count->what : sw::FragmentCount::Off);
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = cpuMs();
      more = engine.step();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      const double cpu = cpuMs() - cpuStart;
      if (count) {
        state.counters[count->name] = renderer->stats().fragmentsPerPixel;
      } else if (t > 6.0 && t < 7.9) {
        aiming.push_back(ms);
        aimingCpu += cpu;
        aimingRepainted += renderer->stats().repaintedShare;
        aimingDraws += renderer->stats().drawCalls;
      } else if (t > 8.3 && t < 9.2) {
        flight.push_back(ms);
        flightCpu += cpu;
      }
    }
    renderer->countFragments(sw::FragmentCount::Off);
    state.counters["aiming_ms"] = medianOf(aiming);
    state.counters["flight_ms"] = medianOf(flight);
    state.counters["aiming_cpu_ms"] = aimingCpu / double(std::max<size_t>(aiming.size(), 1));
    state.counters["aiming_repainted_share"] =
        aimingRepainted / double(std::max<size_t>(aiming.size(), 1));
    state.counters["aiming_draw_calls"] = aimingDraws / double(std::max<size_t>(aiming.size(), 1));
    state.counters["flight_cpu_ms"] = flightCpu / double(std::max<size_t>(flight.size(), 1));
    engine.finish();
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_GamePlayFrames)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

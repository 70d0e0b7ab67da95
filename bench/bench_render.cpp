// An offscreen frame of a stadium-like test scene (textured ground, boxes, balls with shadows,
// one of them rolling, transparent nets, a line, a GUI overlay) against a bare
// clear-and-present loop of the same size, seen by a still camera: with the still world reused
// (argument 1) and drawn whole each frame (0). The "vs_clear" counter is the frame's cost as a
// multiple of the bare loop's.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gui/draw_list.h"
#include "platform/host/offscreen_backend.h"
#include "platform/render/renderer.h"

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

}  // namespace

BENCHMARK_MAIN();

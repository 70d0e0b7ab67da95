// The cost of the tweening facility: advancing many running tweens in one frame, the lookup of
// a point at a distance along a long path, and building such a path when a tween starts.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/tween/smooth_path.h"
#include "platform/tween/tweens.h"

namespace {

std::vector<sw::Vec3> wavyPath(int points) {
  std::vector<sw::Vec3> p;
  for (int i = 0; i < points; ++i)
    p.push_back({std::sin(float(i) * 0.7f) * 3.0f, 1.0f + 0.1f * float(i), float(i)});
  return p;
}

// afterTimers with `count` objects each running a position and a rotation tween (or a path).
void BM_TweensAdvance(benchmark::State& state) {
  const int count = int(state.range(0));
  const bool paths = state.range(1) != 0;
  sw::Runtime rt;
  rt.log().setEcho(false);
  auto& tweens = rt.addModule<sw::Tweens>(rt);
  rt.registerScene("Bench", [count](sw::Scene& s) {
    for (int i = 0; i < count; ++i) s.create("mover");
  });
  rt.loadScene("Bench");
  rt.frame(1.0f / 60.0f);
  const std::vector<sw::Vec3> path = wavyPath(50);
  // Long tweens, so none finishes during the run.
  for (auto& o : rt.scene()->objects()) {
    if (paths)
      tweens.moveAlongPath(*o, path, {.time = 1e6f, .ease = sw::Ease::Linear});
    else
      tweens.moveTo(*o, sw::TweenTarget::of({5, 5, 5}), {.time = 1e6f});
    tweens.rotateTo(*o, {.y = 90.0f}, {.time = 1e6f});
  }
  for (auto _ : state) tweens.afterTimers(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_TweensAdvance)->Args({100, 0})->Args({1000, 0})->Args({100, 1})->Args({1000, 1});

void BM_PathPointAtDistance(benchmark::State& state) {
  sw::SmoothPath p;
  p.build(wavyPath(int(state.range(0))));
  float s = 0.0f;
  const float stepSize = p.length() / 997.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.pointAtDistance(s));
    s += stepSize;
    if (s > p.length()) s = 0.0f;
  }
}
BENCHMARK(BM_PathPointAtDistance)->Arg(10)->Arg(200);

// Building reuses the storage of the previous path, as a reused tween slot does.
void BM_PathBuild(benchmark::State& state) {
  const std::vector<sw::Vec3> points = wavyPath(int(state.range(0)));
  sw::SmoothPath p;
  for (auto _ : state) {
    p.build(points);
    benchmark::DoNotOptimize(p.length());
  }
}
BENCHMARK(BM_PathBuild)->Arg(10)->Arg(200);

}  // namespace

BENCHMARK_MAIN();

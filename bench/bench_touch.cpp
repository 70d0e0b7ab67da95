// The cost of smoothing a drawn path when the finger lifts: MakeSmoothCurve for a full drag
// (100 points at smoothness 2, 200 samples of a degree-99 Bezier curve by de Casteljau's
// construction), side by side with what the same frame does next with its result, building
// the tween's path through the 200 samples. Read the two as a ratio.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/tween/smooth_path.h"
#include "touch/curve_conroller.h"

namespace {

// A drag across the grass, its markers rising by 0.5 per point.
std::vector<sw::Vec3> drag(int points) {
  std::vector<sw::Vec3> p;
  for (int i = 0; i < points; ++i)
    p.push_back({-8.0f + 0.16f * float(i), 0.5f * float(i > 0 ? i : 1),
                 30.0f + 6.0f * std::sin(float(i) * 0.05f)});
  return p;
}

void BM_MakeSmoothCurve(benchmark::State& state) {
  const std::vector<sw::Vec3> points = drag(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CurveConroller::MakeSmoothCurve(points, 2.0f));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_MakeSmoothCurve)->Arg(100)->Arg(10);

// Reference: the tween's path through the curve MakeSmoothCurve returns.
void BM_PathThroughTheCurve(benchmark::State& state) {
  const std::vector<sw::Vec3> curve =
      CurveConroller::MakeSmoothCurve(drag(int(state.range(0))), 2.0f);
  sw::SmoothPath path;
  for (auto _ : state) {
    path.build(curve);
    benchmark::DoNotOptimize(path.length());
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(curve.size()));
}
BENCHMARK(BM_PathThroughTheCurve)->Arg(100)->Arg(10);

}  // namespace

BENCHMARK_MAIN();

// One frame of a scene with a few hundred behaviours, timed routines and invocations: the cost
// of the engine core's bookkeeping per frame.

#include <benchmark/benchmark.h>

#include "platform/core/behaviour.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/runtime.h"

namespace {

class Busy : public sw::BehaviourOf<Busy> {
 public:
  float acc = 0;
  int ticks = 0;
  void start() override {
    startRoutine(loop());
    invokeRepeating("Tick", random().range(0.0f, 0.5f), 0.25f);
  }
  void update() override { acc += time().deltaTime; }
  void Tick() { ++ticks; }
  std::span<const sw::Method> methods() const override {
    static const sw::Method table[] = {SW_METHOD(Busy, Tick)};
    return table;
  }
  sw::Routine loop() {
    for (;;) {
      co_await sw::wait(0.1f);
      acc *= 0.5f;
      co_await sw::nextFrame();
    }
  }
};

void BM_CoreFrame(benchmark::State& state) {
  const int count = int(state.range(0));
  sw::Runtime rt;
  rt.log().setEcho(false);
  rt.registerScene("Bench", [count](sw::Scene& s) {
    for (int i = 0; i < count; ++i) s.create("busy").add<Busy>();
  });
  rt.loadScene("Bench");
  for (int i = 0; i < 120; ++i) rt.frame(1.0f / 60.0f);  // past every first delay
  for (auto _ : state) rt.frame(1.0f / 60.0f);
  state.counters["behaviours"] = double(count);
  state.counters["routines"] = double(rt.routines().count());
}
BENCHMARK(BM_CoreFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

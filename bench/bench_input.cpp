// The input module's frame with a backlog of taps waiting (a burst of events arriving faster
// than one transition a frame): the frame's cost must follow the events it takes, not the
// backlog. Read the ratio of the large backlogs to the reference of 2 events.

#include <benchmark/benchmark.h>

#include "platform/input/input.h"

namespace {

void pushTap(sw::Input& input, sw::Vec2 at) {
  input.pushEvent({sw::InputEventType::MouseDown, 0, at, 0});
  input.pushEvent({sw::InputEventType::MouseUp, 0, at, 0});
}

void BM_InputFrameWithBacklog(benchmark::State& state) {
  const int taps = int(state.range(0));
  sw::Input input;
  for (int i = 0; i < taps; ++i) pushTap(input, {float(i % 1280), 400.0f});
  input.beginFrame();
  long frame = 0;
  for (auto _ : state) {
    // A tap takes two frames (press, release); one new tap every two keeps the backlog's size.
    if (++frame % 2 == 0) pushTap(input, {640.0f, 400.0f});
    input.beginFrame();
    benchmark::DoNotOptimize(input.mouseButtonDown(0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InputFrameWithBacklog)->Arg(1)->Arg(1000)->Arg(100000);

// Touches: ten fingers each tapping within single frames, with a backlog per finger.
void BM_InputFrameWithTouchBacklog(benchmark::State& state) {
  const int taps = int(state.range(0));
  sw::Input input;
  input.setMouseActsAsTouch(false);
  for (int i = 0; i < taps; ++i)
    for (int f = 0; f < 10; ++f) {
      input.pushEvent({sw::InputEventType::TouchDown, f, {float(f * 100), 300.0f}, 0});
      input.pushEvent({sw::InputEventType::TouchUp, f, {float(f * 100), 300.0f}, 0});
    }
  input.beginFrame();
  long frame = 0;
  for (auto _ : state) {
    const bool push = ++frame % 2 == 0;
    for (int f = 0; f < 10 && push; ++f) {
      input.pushEvent({sw::InputEventType::TouchDown, f, {float(f * 100), 300.0f}, 0});
      input.pushEvent({sw::InputEventType::TouchUp, f, {float(f * 100), 300.0f}, 0});
    }
    input.beginFrame();
    benchmark::DoNotOptimize(input.touchCount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InputFrameWithTouchBacklog)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();

// Both GUI passes of a busy screen (a menu's worth of buttons and labels, a scroll view, a
// pointer moving over it) against the same frame with no GUI: the GUI's cost per frame.

#include <benchmark/benchmark.h>

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

namespace {

class Screen : public sw::BehaviourOf<Screen> {
 public:
  bool drawGui = true;
  sw::Vec2 scroll{0.0f};
  int clicks = 0;
  void onGui() override {
    if (!drawGui) return;
    sw::Gui& gui = runtime().module<sw::Gui>();
    gui.setMatrix(
        sw::Vec3(runtime().screenSize().x / 1280.0f, runtime().screenSize().y / 800.0f, 1.0f));
    gui.box(sw::Rect{0, 0, 1280, 800});
    for (int i = 0; i < 12; ++i) {
      const float x = 40.0f + float(i % 4) * 300.0f, y = 80.0f + float(i / 4) * 120.0f;
      if (gui.button(sw::Rect{x, y, 260, 90}, "Time Attack")) ++clicks;
      gui.label(sw::Rect{x, y + 95, 260, 20}, "BEST: 12500 PTS");
    }
    scroll = gui.beginScrollView(sw::Rect{100, 460, 1000, 300}, scroll, sw::Rect{0, 0, 980, 1200});
    for (int i = 0; i < 20; ++i)
      gui.label(sw::Rect{10, float(i) * 60.0f, 960, 50},
                "Swipe upwards to kick; the ball swerves with the wind.");
    gui.endScrollView();
  }
};

void frameLoop(benchmark::State& state, bool withGui) {
  sw::Runtime rt;
  rt.log().setEcho(false);
  rt.setScreenSize(sw::Vec2(1920, 1080));
  auto& input = rt.addModule<sw::Input>();
  auto& gui = rt.addModule<sw::Gui>(rt);
  rt.registerScene("Bench",
                   [withGui](sw::Scene& s) { s.create("screen").add<Screen>().drawGui = withGui; });
  rt.loadScene("Bench");
  rt.frame(1.0f / 60.0f);
  int f = 0;
  for (auto _ : state) {
    input.pushEvent(
        {sw::InputEventType::MouseMove, 0, sw::Vec2(float(f % 1920), float((f * 7) % 1080)), 0});
    rt.frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(gui.drawList().commands.data());
    ++f;
  }
  state.counters["commands"] = double(gui.drawList().commands.size());
}

void BM_GuiFrame(benchmark::State& state) {
  frameLoop(state, true);
}
void BM_FrameWithoutGui(benchmark::State& state) {
  frameLoop(state, false);
}
BENCHMARK(BM_GuiFrame);
BENCHMARK(BM_FrameWithoutGui);

// Building the font atlas: paid once, when the GUI module is created.
void BM_GuiConstruction(benchmark::State& state) {
  sw::Runtime rt;
  rt.log().setEcho(false);
  for (auto _ : state) {
    sw::Gui gui(rt);
    benchmark::DoNotOptimize(gui.font().texture().rgba.data());
  }
}
BENCHMARK(BM_GuiConstruction)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

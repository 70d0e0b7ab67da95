#pragma once
// A running scene with the real input module and GUI, and behaviours whose GUI pass and
// per-frame step are given by each test.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

// A behaviour that runs the test's code in its GUI pass and per-frame step.
class Panel : public sw::BehaviourOf<Panel> {
 public:
  std::function<void(sw::Gui&, Panel&)> draw;
  std::function<void(Panel&)> step;
  int clicks = 0;
  std::vector<sw::GuiPass> clickPasses;

  void onGui() override {
    if (draw) draw(runtime().module<sw::Gui>(), *this);
  }
  void update() override {
    if (step) step(*this);
  }
  // Counts a click with the pass that reported it.
  void clicked(sw::Gui& gui) {
    ++clicks;
    clickPasses.push_back(gui.pass());
  }
};

struct GuiWorld {
  sw::Runtime runtime;
  sw::Input* input = nullptr;
  sw::Gui* gui = nullptr;
  std::vector<Panel*> panels;
  std::vector<std::function<void(sw::Gui&, Panel&)>> draws;

  // Panels get `draws` in scene order; the scene is loaded and its first frame run. A GUI not
  // `shown` is a headless one: no draw list and no widget records.
  explicit GuiWorld(std::vector<std::function<void(sw::Gui&, Panel&)>> panelDraws,
                    sw::Vec2 screen = sw::Vec2(1280, 800), bool shown = true)
      : draws(std::move(panelDraws)) {
    runtime.log().setEcho(false);
    runtime.trace().captureInMemory(true);
    runtime.setScreenSize(screen);
    input = &runtime.addModule<sw::Input>();
    gui = &runtime.addModule<sw::Gui>(runtime, shown);
    gui->setRecordingWidgets(shown);
    runtime.registerScene("Test", [this](sw::Scene& s) {
      panels.clear();
      for (size_t i = 0; i < draws.size(); ++i) {
        Panel& p = s.create("panel" + std::to_string(i)).add<Panel>();
        p.draw = draws[i];
        panels.push_back(&p);
      }
    });
    runtime.loadScene("Test");
    step();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.frame(1.0f / 60.0f);
  }
  Panel& panel(size_t i) { return *panels.at(i); }

  // Screen pixels with the top-left origin (as in a screenshot) to an input position.
  sw::Vec2 fromTop(sw::Vec2 p) const { return {p.x, sw::flipRow(p.y, runtime.screenSize().y)}; }
  void push(sw::InputEventType type, sw::Vec2 topLeft, int id = 0) {
    input->pushEvent({type, id, fromTop(topLeft), 0});
  }
  void press(sw::Vec2 p) { push(sw::InputEventType::MouseDown, p); }
  void move(sw::Vec2 p) { push(sw::InputEventType::MouseMove, p); }
  void release(sw::Vec2 p) { push(sw::InputEventType::MouseUp, p); }
  // Press and release within one frame, then run that frame.
  void tap(sw::Vec2 p) {
    press(p);
    release(p);
    step();
  }

  const std::vector<sw::DrawCommand>& commands() const { return gui->drawList().commands; }
};

// Near-equality of rectangles, for scaled coordinates.
inline ::testing::AssertionResult rectNear(const sw::Rect& a, const sw::Rect& b,
                                           float eps = 1e-3f) {
  if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.w - b.w) <= eps &&
      std::abs(a.h - b.h) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << ") vs (" << b.x << ", "
         << b.y << ", " << b.w << ", " << b.h << ")";
}

#pragma once
// A behaviour and a module that write every step they get into one shared list, so tests can
// check what ran, and in which order.

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/module.h"
#include "platform/core/runtime.h"

struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  // Index of the first line equal to s, or -1.
  int indexOf(const std::string& s) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return int(i);
    return -1;
  }
  int count(const std::string& s) const {
    int n = 0;
    for (auto& l : lines) n += l == s;
    return n;
  }
};

class Recorder : public sw::BehaviourOf<Recorder> {
 public:
  Journal* journal = nullptr;
  std::string label;

  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixed"); }
  void onGui() override { note("gui"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onApplicationPause(bool paused) override { note(paused ? "away" : "back"); }

  void Ping() { note("Ping"); }
  void Echo(const std::string& text) { note("Echo:" + text); }
  std::span<const sw::Method> methods() const override {
    static const sw::Method table[] = {SW_METHOD(Recorder, Ping), SW_METHOD(Recorder, Echo)};
    return table;
  }

  void note(const std::string& what) {
    if (journal) journal->add(label + "." + what);
  }
};

class ModuleRecorder : public sw::Module {
 public:
  explicit ModuleRecorder(Journal& j) : journal_(j) {}
  void beginFrame() override { journal_.add("input"); }
  void fixedStep(float) override { journal_.add("physics"); }
  void afterTimers(float) override { journal_.add("tweens"); }
  void beginGuiPass(sw::GuiPass p) override {
    journal_.add(p == sw::GuiPass::Layout ? "layout" : "drawing");
  }
  void render() override { journal_.add("render"); }
  void endFrame() override { journal_.add("end"); }

 private:
  Journal& journal_;
};

// A runtime with one registered scene built by `build`, loaded and run for its first frame.
struct TestWorld {
  sw::Runtime runtime;
  explicit TestWorld(std::function<void(sw::Scene&)> build, bool firstFrame = true) {
    runtime.log().setEcho(false);
    runtime.trace().captureInMemory(true);
    runtime.registerScene("Test", std::move(build));
    runtime.loadScene("Test");
    if (firstFrame) step();
  }
  void step(float dt = 1.0f / 60.0f) { runtime.frame(dt); }
  void steps(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) step(dt);
  }
  sw::Scene& scene() { return *runtime.scene(); }
  // Trace records of a kind.
  std::vector<nlohmann::json> records(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (auto& r : const_cast<sw::Runtime&>(runtime).trace().records())
      if (r["kind"] == kind) out.push_back(r);
    return out;
  }
};

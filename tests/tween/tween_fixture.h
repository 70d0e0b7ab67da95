#pragma once
// A real runtime with the Tweens module and a small scene: "Mover" at the origin and "Driver",
// whose behaviour runs test code in its update step and in the GUI drawing pass.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"
#include "platform/tween/tweens.h"

namespace swtest {

// A power of two, so that frames add up to whole seconds exactly.
inline constexpr float kDt = 1.0f / 16.0f;

// Runs test code at chosen steps of the frame.
class Driver : public sw::BehaviourOf<Driver> {
 public:
  std::function<void()> onUpdate;
  std::function<void()> onDraw;
  void update() override {
    if (onUpdate) onUpdate();
  }
  void onGui() override {
    // The layout pass comes first in a frame, the drawing pass second.
    const auto frame = time().frameCount;
    const bool drawing = frame == lastGuiFrame_;
    lastGuiFrame_ = frame;
    if (drawing && onDraw) onDraw();
  }

 private:
  std::int64_t lastGuiFrame_ = -1;
};

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() : tweens(rt.addModule<sw::Tweens>(rt)) {
    rt.log().setEcho(false);
    rt.trace().captureInMemory(true);
  }

  // Loads a scene holding "Mover", "Driver" and whatever `extra` adds, and runs its first frame.
  void load(std::function<void(sw::Scene&)> extra = {}) {
    rt.registerScene("Test", [extra](sw::Scene& s) {
      s.create("Mover");
      s.create("Driver").add<Driver>();
      if (extra) extra(s);
    });
    rt.loadScene("Test");
    rt.frame(kDt);
  }
  void step(int frames, float dt = kDt) {
    for (int i = 0; i < frames; ++i) rt.frame(dt);
  }
  sw::SceneObject& mover() { return *rt.scene()->find("Mover"); }
  Driver& driver() { return *rt.scene()->find("Driver")->get<Driver>(); }
  // Warning lines written since the start (or the last clear).
  int warnings() {
    int n = 0;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == "log" && r.value("level", "") == "warning") ++n;
    return n;
  }

  sw::Runtime rt;
  sw::Tweens& tweens;
};

// Components of two vectors agree within `tolerance`.
inline ::testing::AssertionResult near(sw::Vec3 a, sw::Vec3 b, float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), sw::Vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// The two rotations turn the axes the same way (q and -q are one rotation).
inline ::testing::AssertionResult sameRotation(sw::Quat a, sw::Quat b, float tolerance = 1e-4f) {
  for (sw::Vec3 axis : {sw::kRight, sw::kUp, sw::kForward}) {
    auto r = near(a * axis, b * axis, tolerance);
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace swtest

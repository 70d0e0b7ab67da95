#pragma once
// A real runtime with the input, physics and tween modules, and a small scene built by each
// test. Input goes in as raw events through the Input module, as a finger or the mouse would;
// the helpers aim at world points through the scene's camera.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tweens.h"

namespace swtest {

inline constexpr float kDt = 1.0f / 50.0f;
inline constexpr sw::Vec2 kScreen{1280.0f, 800.0f};

class TouchFixture : public ::testing::Test {
 protected:
  TouchFixture()
      : input(rt.addModule<sw::Input>()),
        physics(rt.addModule<sw::PhysicsWorld>(rt)),
        tweens(rt.addModule<sw::Tweens>(rt)) {
    rt.log().setEcho(false);
    rt.trace().captureInMemory(true);
    rt.setScreenSize(kScreen);
  }

  // Builds the scene with `build` and runs its first frame.
  void load(std::function<void(sw::Scene&)> build) {
    rt.registerScene("Touch", std::move(build));
    rt.loadScene("Touch");
    rt.frame(kDt);
    ASSERT_NE(rt.scene(), nullptr);
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) rt.frame(kDt);
  }
  void seconds(float s) { frames(int(s / kDt + 0.5f)); }
  sw::Scene& scene() { return *rt.scene(); }

  // Raw events for the next frame; screen pixels, origin bottom-left.
  void event(sw::InputEventType type, sw::Vec2 at, int key = 0) {
    input.pushEvent({type, 0, at, key});
  }
  // Where a world point shows on the screen, through the main camera.
  sw::Vec2 pixel(sw::Vec3 world) {
    const sw::Camera* camera = sw::findMainCamera(scene());
    EXPECT_NE(camera, nullptr);
    return sw::Vec2(camera->worldToScreenPoint(world, rt.screenSize()));
  }
  // Finger 0 goes down / moves / lifts over a world point, one frame each.
  void press(sw::Vec3 world) {
    event(sw::InputEventType::TouchDown, pixel(world));
    frames();
  }
  void drag(sw::Vec3 world) {
    event(sw::InputEventType::TouchMove, pixel(world));
    frames();
  }
  void lift(sw::Vec3 world) {
    event(sw::InputEventType::TouchUp, pixel(world));
    frames();
  }

  // Live objects of that name.
  int count(const std::string& name) {
    int n = 0;
    for (const auto& o : scene().objects())
      if (o->name() == name && o->isLive()) ++n;
    return n;
  }
  // Texts of the log lines of one kind: "log" lines without a level, "warning" or "error".
  std::vector<std::string> lines(const std::string& level) {
    std::vector<std::string> out;
    for (const auto& r : rt.trace().records()) {
      const std::string kind = r.value("kind", "");
      const std::string lvl = r.value("level", "");
      if ((level == "error" && kind == "error") ||
          (kind == "log" && ((level == "log" && lvl.empty()) || lvl == level)))
        out.push_back(r.value("text", ""));
    }
    return out;
  }

  sw::Runtime rt;
  sw::Input& input;
  sw::PhysicsWorld& physics;
  sw::Tweens& tweens;
};

// Components of two vectors agree within `tolerance`.
inline ::testing::AssertionResult near(sw::Vec3 a, sw::Vec3 b, float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), sw::Vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace swtest

// Turning an object by dragging, through the real input module: the finger's moved frames
// on a device, every pointer movement over the screen inside the editor.

#include "touch/mouse_lock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "touch_fixture.h"

namespace swtest {
namespace {

using sw::Vec2;
using sw::Vec3;
using Type = sw::InputEventType;

// Pixels of pointer movement per degree of turn with sensitivity 1 (axes: 0.1 per pixel).
constexpr float kPixelsPerDegree = 1.0f / sw::Input::kAxisScale;

class MouseLockTest : public TouchFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(load([this](sw::Scene& s) {
      auto& o = s.create("Looker");
      o.setLocalRotation(start);
      o.add<sw::RigidBody>().useGravity = false;
      o.add<sw::SphereCollider>(0.5f);
      lock = &o.add<MouseLock>();
      lock->sensitivityX = 1.0f;
      lock->sensitivityY = 1.0f;
    }));
  }
  sw::SceneObject& looker() { return *scene().find("Looker"); }
  // Where the object's forward axis points, in the frame of its rotation at creation.
  Vec3 forward() { return glm::inverse(start) * (looker().localRotation() * sw::kForward); }
  // The forward axis after `yaw` degrees to the right and `pitch` degrees up, worked out
  // from the angles alone.
  static Vec3 aimed(float yaw, float pitch) {
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    return {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
  }
  // A finger goes down at `from`, then moves by `by` pixels over `steps` frames.
  void fingerDrag(Vec2 from, Vec2 by, int steps = 1) {
    event(Type::TouchDown, from);
    frames();
    for (int i = 1; i <= steps; ++i) {
      event(Type::TouchMove, from + by * (float(i) / float(steps)));
      frames();
    }
  }

  sw::Quat start = sw::eulerDegrees(10.0f, 30.0f, 5.0f);
  MouseLock* lock = nullptr;
};

TEST_F(MouseLockTest, CreationFreezesTheBodyAndKeepsTheRotation) {
  EXPECT_TRUE(looker().get<sw::RigidBody>()->freezeRotation);
  EXPECT_EQ(lock->originalRotation, start);
}

TEST_F(MouseLockTest, OnlyMovedFramesTurnNotBeganOrStationary) {
  // Down and already moving in its first frame: the axes read the movement, the phase is began.
  event(Type::TouchDown, {600.0f, 400.0f});
  event(Type::TouchMove, {700.0f, 400.0f});
  frames();
  ASSERT_EQ(input.touch(0).phase, sw::TouchPhase::Began);
  ASSERT_GT(input.axis("Mouse X"), 0.0f);
  EXPECT_EQ(lock->rotationX, 0.0f) << "began";
  frames(3);
  EXPECT_EQ(lock->rotationX, 0.0f) << "stationary";
  EXPECT_TRUE(near(forward(), sw::kForward));
  event(Type::TouchMove, {700.0f + 5.0f * kPixelsPerDegree, 400.0f});
  frames();
  EXPECT_NEAR(lock->rotationX, 5.0f, 1e-3f);
  EXPECT_TRUE(near(forward(), aimed(5.0f, 0.0f)));
}

// Yaw and pitch are composed onto the rotation at creation, pitch first: the forward axis
// ends up `yaw` to the right and `pitch` up in the object's original frame.
TEST_F(MouseLockTest, DraggingRightAndUpTurnsRightAndTiltsUp) {
  fingerDrag({400.0f, 300.0f}, {30.0f * kPixelsPerDegree, 12.0f * kPixelsPerDegree});
  EXPECT_NEAR(lock->rotationX, 30.0f, 1e-3f);
  EXPECT_NEAR(lock->rotationY, 12.0f, 1e-3f);
  EXPECT_TRUE(near(forward(), aimed(30.0f, 12.0f)));
}

TEST_F(MouseLockTest, PitchStopsAt20UntilTheFingerComesDown) {
  fingerDrag({400.0f, 100.0f}, {0.0f, 35.0f * kPixelsPerDegree}, 5);
  EXPECT_FLOAT_EQ(lock->rotationY, 20.0f);
  EXPECT_TRUE(near(forward(), aimed(0.0f, 20.0f)));
  event(Type::TouchMove, {400.0f, 100.0f + 35.0f * kPixelsPerDegree + 50.0f});
  frames();
  EXPECT_FLOAT_EQ(lock->rotationY, 20.0f);
  event(Type::TouchMove, {400.0f, 100.0f + 35.0f * kPixelsPerDegree});
  frames();
  EXPECT_NEAR(lock->rotationY, 15.0f, 1e-3f);
  EXPECT_TRUE(near(forward(), aimed(0.0f, 15.0f)));
}

TEST_F(MouseLockTest, YawWrapsInsteadOfStopping) {
  lock->rotationX = 355.0f;
  fingerDrag({400.0f, 300.0f}, {10.0f * kPixelsPerDegree, 0.0f});
  EXPECT_NEAR(lock->rotationX, 5.0f, 1e-3f);
  EXPECT_TRUE(near(forward(), aimed(5.0f, 0.0f)));
}

TEST_F(MouseLockTest, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, min, max, result;
  };
  const Case cases[] = {{369, -360, 360, 9},     {-365, -360, 360, -5}, {360, -360, 360, 360},
                        {25, -20, 20, 20},       {-25, -20, 20, -20},   {380, -20, 20, 20},
                        {-730, -360, 360, -360}, {10, -20, 20, 10}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(lock->ClampAngle(c.angle, c.min, c.max), c.result)
        << c.angle << " in [" << c.min << ", " << c.max << "]";
}

// The same diagonal drag in each mode; a mode turns only its own angles and applies only them.
TEST_F(MouseLockTest, EachAxisModeTurnsOnlyItsAngles) {
  struct Case {
    RotationAxes axes;
    float yaw, pitch;            // the angles afterwards
    float shownYaw, shownPitch;  // what the rotation shows
  };
  const Case cases[] = {
      {RotationAxes::MouseXAndY, 10.0f, 6.0f, 10.0f, 6.0f},
      {RotationAxes::MouseX, 10.0f, 15.0f, 10.0f, 0.0f},
      {RotationAxes::MouseY, 0.0f, 20.0f, 0.0f, 20.0f},
      {RotationAxes(7), 0.0f, 20.0f, 0.0f, 20.0f},
  };
  float y = 100.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.axes));
    lock->axes = c.axes;
    lock->rotationX = 0.0f;
    // A pitch left over from before: MouseX neither changes nor shows it.
    lock->rotationY = c.axes == RotationAxes::MouseXAndY ? 0.0f : 15.0f;
    fingerDrag({300.0f, y}, {10.0f * kPixelsPerDegree, 6.0f * kPixelsPerDegree});
    event(Type::TouchUp, {300.0f, y});
    frames(2);
    EXPECT_NEAR(lock->rotationX, c.yaw, 1e-3f);
    EXPECT_NEAR(lock->rotationY, c.pitch, 1e-3f);
    EXPECT_TRUE(near(forward(), aimed(c.shownYaw, c.shownPitch)));
    y += 100.0f;
  }
}

TEST_F(MouseLockTest, InTheEditorThePointerTurnsWithoutAButtonInsideTheScreenOnly) {
  rt.platform().editor = true;
  input.setMouseActsAsTouch(false);
  event(Type::MouseMove, {600.0f, 400.0f});
  frames();
  event(Type::MouseMove, {600.0f + 8.0f * kPixelsPerDegree, 400.0f});
  frames();
  EXPECT_NEAR(lock->rotationX, 8.0f, 1e-3f);
  // Out past the right edge: that movement does not count.
  event(Type::MouseMove, {1300.0f, 400.0f});
  frames();
  EXPECT_NEAR(lock->rotationX, 8.0f, 1e-3f);
}

// The turning area follows the window: after it grows, the new part of the screen turns too.
TEST_F(MouseLockTest, TurningCoversTheWholeScreenAfterAResize) {
  rt.setScreenSize({1920.0f, 1080.0f});
  fingerDrag({1500.0f, 900.0f}, {4.0f * kPixelsPerDegree, 0.0f});
  EXPECT_NEAR(lock->rotationX, 4.0f, 1e-3f);
}

}  // namespace
}  // namespace swtest

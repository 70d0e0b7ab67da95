// Touch phases, the mouse, keys and axes as the game polls them once a frame.

#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace {

using sw::Input;
using sw::InputEvent;
using sw::InputEventType;
using sw::TouchPhase;
using sw::Vec2;

// Pushes events into sw::Input, starts a frame and checks what a game polling once a frame would
// see. The order matters: events are pushed first, beginFrame() takes them in, and the state read
// afterwards holds until the next beginFrame(). An empty frame is therefore a step of its own,
// which lets "down", "up" and movement pass and removes ended touches. When a press and its
// release arrive together, they are spread over successive frames so that polling misses neither.
InputEvent ev(InputEventType type, float x, float y, int id = 0) {
  return {type, id, Vec2(x, y), 0};
}
InputEvent key(int code) {
  return {InputEventType::Key, 0, Vec2(0.0f), code};
}

// Pushes the events and runs one frame of input.
void frame(Input& in, std::initializer_list<InputEvent> events = {}) {
  for (const InputEvent& e : events) in.pushEvent(e);
  in.beginFrame();
}

TEST(Input, TouchGoesThroughEveryPhase) {
  Input in;
  struct Step {
    std::vector<InputEvent> events;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
  };
  // Moves within one frame merge: from (100, 200) by way of (110, 230) to (120, 250) is one Moved
  // with delta (20, 50). A move to the same place counts as Stationary. The release brings its own
  // movement, 125 - 120 = 5 and 260 - 250 = 10, and the touch stays readable for that frame.
  const std::vector<Step> steps = {
      {{ev(InputEventType::TouchDown, 100, 200, 3)}, TouchPhase::Began, {100, 200}, {0, 0}},
      {{}, TouchPhase::Stationary, {100, 200}, {0, 0}},
      {{ev(InputEventType::TouchMove, 110, 230, 3), ev(InputEventType::TouchMove, 120, 250, 3)},
       TouchPhase::Moved,
       {120, 250},
       {20, 50}},
      {{ev(InputEventType::TouchMove, 120, 250, 3)}, TouchPhase::Stationary, {120, 250}, {0, 0}},
      {{ev(InputEventType::TouchUp, 125, 260, 3)}, TouchPhase::Ended, {125, 260}, {5, 10}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    for (const InputEvent& e : steps[i].events) in.pushEvent(e);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1) << "step " << i;
    const sw::Touch t = in.touch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, steps[i].phase) << "step " << i;
    EXPECT_EQ(t.position, steps[i].position) << "step " << i;
    EXPECT_EQ(t.deltaPosition, steps[i].delta) << "step " << i;
  }
  frame(in);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, CancelledTouchEndsAsCancelled) {
  Input in;
  frame(in, {ev(InputEventType::TouchDown, 5, 5, 1)});
  frame(in, {ev(InputEventType::TouchCancel, 5, 5, 1)});
  ASSERT_EQ(in.touchCount(), 1);
  // A cancelled touch also stays for one frame, so the game can tell it from an ended one.
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Cancelled);
  frame(in);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TapWithinOneFrameShowsBeganThenEnded) {
  Input in;
  frame(in, {ev(InputEventType::TouchDown, 10, 20, 0), ev(InputEventType::TouchUp, 12, 22, 0)});
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  // Began reports where the finger landed, (10, 20); the release point (12, 22) waits for the next
  // frame along with its phase.
  EXPECT_EQ(in.touch(0).position, Vec2(10, 20));
  frame(in);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(0).position, Vec2(12, 22));
  frame(in);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TwoTapsOfOneFingerInOneFrameAreBothSeen) {
  Input in;
  frame(in, {ev(InputEventType::TouchDown, 1, 1), ev(InputEventType::TouchUp, 1, 1),
             ev(InputEventType::TouchDown, 50, 50), ev(InputEventType::TouchUp, 50, 50)});
  std::vector<TouchPhase> seen;
  // The first frame has already begun, so each round reads before it moves on. Four rounds see the
  // two taps, and the fifth must find no touch left.
  for (int i = 0; i < 5; ++i) {
    if (in.touchCount() > 0) seen.push_back(in.touch(0).phase);
    frame(in);
  }
  const std::vector<TouchPhase> expected = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                            TouchPhase::Ended};
  EXPECT_EQ(seen, expected);
}

TEST(Input, FirstTouchStaysFirstAndTheNextTakesOver) {
  Input in;
  frame(in, {ev(InputEventType::TouchDown, 10, 10, 7)});
  frame(in, {ev(InputEventType::TouchDown, 500, 500, 8)});
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).fingerId, 7);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
  // The second finger moves the pointer no more than it moves the first touch.
  EXPECT_EQ(in.mousePosition(), sw::Vec3(10, 10, 0));
  frame(in, {ev(InputEventType::TouchUp, 10, 10, 7)});
  // In the frame of its release finger 7 still holds index 0 as an ended touch; one more frame is
  // needed before finger 8 moves up.
  frame(in);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 8);
  // An index past the last touch gives a touch with finger id -1, so reading it needs no check
  // first.
  EXPECT_EQ(in.touch(5).fingerId, -1);
}

TEST(Input, MouseActsAsOneFingerUnlessTurnedOff) {
  for (bool asTouch : {true, false}) {
    Input in;
    in.setMouseActsAsTouch(asTouch);
    frame(in, {ev(InputEventType::MouseDown, 300, 400)});
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_TRUE(in.mouseButton(0));
    EXPECT_FALSE(in.mouseButtonDown(1));
    // The button queries work the same in both modes; the setting only decides whether a touch
    // appears beside them.
    ASSERT_EQ(in.touchCount(), asTouch ? 1 : 0);
    if (asTouch) {
      EXPECT_EQ(in.touch(0).fingerId, 0);
      EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    }
    frame(in, {ev(InputEventType::MouseMove, 320, 450)});
    EXPECT_FALSE(in.mouseButtonDown(0));
    EXPECT_TRUE(in.mouseButton(0));
    if (asTouch) {
      EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
      EXPECT_EQ(in.touch(0).deltaPosition, Vec2(20, 50));
    }
    frame(in, {ev(InputEventType::MouseUp, 320, 450)});
    EXPECT_TRUE(in.mouseButtonUp(0));
    EXPECT_FALSE(in.mouseButton(0));
    if (asTouch) {
      EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    }
    // Moving without the button is no touch.
    frame(in, {ev(InputEventType::MouseMove, 0, 0)});
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.mousePosition(), sw::Vec3(0, 0, 0));
  }
}

TEST(Input, ClickWithinOneFrameShowsDownThenUp) {
  Input in;
  in.setMouseActsAsTouch(false);
  frame(in, {ev(InputEventType::MouseDown, 5, 5), ev(InputEventType::MouseUp, 5, 5)});
  EXPECT_TRUE(in.mouseButtonDown(0));
  // The release waits one frame, so "down" and "up" are never both true for this click. Touches
  // are turned off here, so the wait belongs to the button itself.
  EXPECT_FALSE(in.mouseButtonUp(0));
  frame(in);
  EXPECT_FALSE(in.mouseButtonDown(0));
  EXPECT_TRUE(in.mouseButtonUp(0));
  frame(in);
  EXPECT_FALSE(in.mouseButtonUp(0));
  EXPECT_FALSE(in.mouseButton(0));
}

TEST(Input, PositionsKeepTheBottomLeftOrigin) {
  Input in;
  frame(in, {ev(InputEventType::MouseMove, 40, 700)});
  EXPECT_EQ(in.mousePosition(), sw::Vec3(40, 700, 0));
  // On a touch screen the pointer follows the first finger.
  frame(in, {ev(InputEventType::TouchDown, 900, 30, 4)});
  EXPECT_EQ(in.mousePosition(), sw::Vec3(900, 30, 0));
  EXPECT_EQ(in.touch(0).position, Vec2(900, 30));
}

TEST(Input, AxesAreThePointerMovementScaled) {
  Input in;
  frame(in, {ev(InputEventType::MouseMove, 100, 100)});
  frame(in, {ev(InputEventType::MouseMove, 110, 90), ev(InputEventType::MouseMove, 130, 80)});
  // The axis covers the whole frame, not the last event: x goes 100, 110, 130, which is 30, and y
  // goes 100, 90, 80, which is -20.
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 30 * Input::kAxisScale);
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -20 * Input::kAxisScale);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f);
  frame(in);
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0.0f);

  // A finger landing elsewhere is no movement; its drag is.
  frame(in, {ev(InputEventType::TouchDown, 600, 600, 2)});
  // The pointer jumps from (130, 80) to (600, 600) as the finger lands; counted as movement, that
  // would swing the view.
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0.0f);
  frame(in, {ev(InputEventType::TouchMove, 600, 650, 2)});
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), 50 * Input::kAxisScale);
  // A wheel event carries its scroll amount in the position field, so this is two steps up and
  // down the y axis and no pointer move.
  frame(in, {{InputEventType::Wheel, 0, Vec2(0, 2), 0}});
  EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 2 * Input::kAxisScale);
  EXPECT_EQ(in.mouseScrollDelta(), Vec2(0, 2));
}

TEST(Input, KeysCountInTheFrameTheyWentDown) {
  Input in;
  frame(in, {key(sw::kKeyBack), key('a'), key('a')});
  EXPECT_TRUE(in.keyDown(27));
  EXPECT_TRUE(in.keyDown('a'));
  EXPECT_FALSE(in.keyDown('b'));
  frame(in);
  EXPECT_FALSE(in.keyDown(27));
}

TEST(Input, CancelAllEndsHeldFingersAndTheButton) {
  Input in;
  frame(in, {ev(InputEventType::TouchDown, 1, 1, 9), ev(InputEventType::MouseDown, 2, 2)});
  ASSERT_EQ(in.touchCount(), 2);
  // cancelAll() comes before the frame, and its effect shows once that frame begins. Finger 9 is
  // cancelled, while the mouse's touch ends as if the button had been released.
  in.cancelAll();
  frame(in);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Cancelled);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Ended);  // the mouse's finger ends with the button
  EXPECT_TRUE(in.mouseButtonUp(0));
  frame(in);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, FrameEventsAreTheRawEventsOfTheFrame) {
  Input in;
  frame(in, {ev(InputEventType::MouseDown, 1, 2), ev(InputEventType::MouseUp, 3, 4)});
  // Both events show in the frame they arrived in, in the order pushed, although the polled button
  // state holds the release back until the next frame.
  ASSERT_EQ(in.frameEvents().size(), 2u);
  EXPECT_EQ(in.frameEvents()[1].type, InputEventType::MouseUp);
  EXPECT_EQ(in.frameEvents()[1].position, Vec2(3, 4));
  frame(in);
  EXPECT_TRUE(in.frameEvents().empty());
}

}  // namespace

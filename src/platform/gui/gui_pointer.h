#pragma once
// The GUI's one pointer (the mouse, or the first finger down) and who owns its press.
//
// A press belongs to the topmost control under it in the last drawing pass, which is what the
// player saw when pressing. The frame's raw events become pointer events in order, each
// carrying the control that owns its press; controls then claim the events that are theirs
// when they are drawn. Only one pointer is followed: a second finger is ignored.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input_event.h"

namespace sw {

using ControlId = std::uint64_t;
inline constexpr ControlId kNoControl = 0;

struct GuiPointerEvent {
  enum class Type { Down, Move, Up, Cancel, Wheel };
  Type type = Type::Move;
  Vec2 at{0.0f};    // screen pixels, origin top-left
  Vec2 from{0.0f};  // pointer position before this event
  Vec2 wheel{0.0f};
  // The control that owns the press this event belongs to (Down, Move, Up, Cancel).
  ControlId owner = kNoControl;
  // A control has handled it (a release is a click or not once, in one pass).
  bool decided = false;
};

class GuiPointer {
 public:
  // Turns this frame's raw events (origin bottom-left) into pointer events.
  void beginFrame(const std::vector<InputEvent>& events, float screenHeight);
  // The frame's pointer events, in order.
  std::vector<GuiPointerEvent>& events() { return events_; }

  // A drawing pass records what it draws, in drawing order, for the next frame's presses.
  void beginDrawing();
  void addHit(ControlId id, Rect screen, bool wheelTarget);
  void endDrawing();
  // Topmost control of the last drawing pass at `p` (kNoControl when none).
  ControlId topAt(Vec2 p) const;
  // Innermost scroll view of the last drawing pass at `p`.
  ControlId wheelTargetAt(Vec2 p) const;

  // A press is held now, and by whom.
  bool pressed() const { return pressed_; }
  ControlId pressOwner() const { return owner_; }
  // The pointer's place now (top-left origin), and whether there is one to hover with.
  Vec2 position() const { return position_; }
  bool present() const { return present_; }

  // A new scene: nothing of the old one is under the pointer or pressed any more.
  void reset();

 private:
  struct Hit {
    ControlId id;
    Rect screen;
    bool wheel;
  };
  void press(Vec2 at);
  void release(Vec2 at, bool cancel);
  void move(Vec2 at);
  void push(GuiPointerEvent::Type type, Vec2 at);

  std::vector<GuiPointerEvent> events_;
  std::vector<Hit> hits_;     // last drawing pass
  std::vector<Hit> drawing_;  // the drawing pass in progress
  bool pressed_ = false;
  bool byFinger_ = false;
  int finger_ = 0;
  ControlId owner_ = kNoControl;
  Vec2 position_{0.0f};
  bool present_ = false;
};

}  // namespace sw

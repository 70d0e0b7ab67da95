#pragma once
// Touches, mouse, keys and axes for the frame, built from the raw events a host pushes.
//
// Each pointer (the mouse, each finger) changes state at most once per frame, so that every
// transition is seen by code that polls once a frame: a finger that goes down and up within
// one frame shows Began in that frame and Ended in the next; a mouse click within one frame
// shows the button down in that frame and up in the next. The second transition and every
// later event of the same pointer are carried over to the next frame, in order. Each pointer
// keeps its own backlog, so a frame reads only the events it takes, never the whole backlog.
//
// On the desktop the mouse acts as one finger (id 0) unless turned off (--editor), so the
// device code paths run with a mouse. On a touch screen the pointer position follows the first
// touch. The axes "Mouse X" and "Mouse Y" are the pointer's movement this frame in pixels
// times kAxisScale (on a touch screen, the first touch's movement).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "input_event.h"
#include "platform/core/module.h"
#include "touch.h"

namespace sw {

class Input : public Module {
 public:
  // Axis units per pixel of pointer movement.
  static constexpr float kAxisScale = 0.1f;

  // Reserves room for a busy frame's events, so frames do not allocate.
  Input();

  // --- host side ---------------------------------------------------------------------------
  // Queues a raw event for the next frame (screen pixels, origin bottom-left).
  void pushEvent(const InputEvent& event);
  // The mouse also drives finger 0 (default true). Mouse state is kept either way.
  void setMouseActsAsTouch(bool on) { mouseActsAsTouch_ = on; }
  bool mouseActsAsTouch() const { return mouseActsAsTouch_; }
  // Ends every held finger (Cancelled) and releases the mouse button, as the next frame's
  // events: for an app sent to the background in the middle of a touch.
  void cancelAll();
  // While blocked (a full-screen advertisement is up) the game sees no new touches, mouse
  // buttons or keys, and fingers held when it began end as Cancelled. The raw events still
  // reach the GUI (frameEvents), where the layer on top takes them.
  void setBlocked(bool blocked) { blocked_ = blocked; }
  bool blocked() const { return blocked_; }
  // Turns the queued events into this frame's state.
  void beginFrame() override;

  // --- game side ---------------------------------------------------------------------------
  // Fingers on the screen this frame, including those that ended in it.
  int touchCount() const { return int(touches_.size()); }
  // The i-th touch in the order the fingers went down; out of range gives fingerId -1.
  Touch touch(int i) const;
  // Button 0 (the primary button) went down / is held / went up this frame.
  bool mouseButtonDown(int button) const { return button == 0 && mouseDown_; }
  bool mouseButton(int button) const { return button == 0 && mouseHeld_; }
  bool mouseButtonUp(int button) const { return button == 0 && mouseUp_; }
  // Pointer position in screen pixels (origin bottom-left, z = 0).
  Vec3 mousePosition() const { return Vec3(pointer_, 0.0f); }
  // The key (kKeyBack, or a lower-case letter) went down this frame.
  bool keyDown(int code) const;
  // "Mouse X" / "Mouse Y": pointer movement this frame; "Mouse ScrollWheel": wheel y. Other
  // names read 0.
  float axis(std::string_view name) const;
  // Wheel movement this frame.
  Vec2 mouseScrollDelta() const { return wheel_; }
  // The raw events of this frame as they arrived (the GUI's input).
  const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

 private:
  // Events waiting for their pointer, in arrival order (`seq`).
  struct Pending {
    std::uint64_t seq;
    InputEvent event;
  };
  enum class PointerKind { None, Mouse, Finger };  // None: keys and the wheel
  struct Backlog {
    PointerKind kind;
    int finger;
    std::vector<Pending> items;
    std::size_t head = 0;
    bool stopped = false;  // its pointer is blocked for the rest of this frame
    bool empty() const { return head == items.size(); }
  };
  std::size_t backlogFor(PointerKind kind, int finger);
  static PointerKind pointerKind(InputEventType type);
  void defer(PointerKind kind, int finger, const InputEvent& e, std::uint64_t seq);
  void deferFirst(int finger, const InputEvent& e);
  // False when the event must wait for the next frame.
  bool apply(const InputEvent& e);
  bool applyMouse(const InputEvent& e);
  // False when a finger's own event must wait (never for the mouse's finger).
  bool applyTouch(InputEventType type, int id, Vec2 p, bool fromMouse);
  Touch* findTouch(int id);
  bool fingerBlocked(int id) const;
  void movePointer(Vec2 p, bool counts);

  bool mouseActsAsTouch_ = true;
  bool blocked_ = false;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> frameEvents_;
  std::vector<Backlog> backlogs_;
  std::uint64_t nextSeq_ = 0;
  std::uint64_t currentSeq_ = 0;  // of the event being applied

  std::vector<Touch> touches_;
  std::vector<int> blockedFingers_;
  bool mouseBlocked_ = false;
  bool mouseDown_ = false;
  bool mouseUp_ = false;
  bool mouseHeld_ = false;
  bool mouseTransition_ = false;
  Vec2 mouseAt_{0.0f};
  bool mouseKnown_ = false;
  bool pointerKnown_ = false;

  Vec2 pointer_{0.0f};
  Vec2 pointerDelta_{0.0f};
  Vec2 wheel_{0.0f};
  std::vector<int> keys_;
};

}  // namespace sw

/*
 * Turns raw mouse and touch input into an ordered list of events for a single pointer, and finds
 * the control that owns each press. Presses are looked up in the hit list of the last finished
 * drawing pass, while addHit fills a second list that endDrawing swaps in. Press state lasts
 * across frames; the event list is rebuilt by each beginFrame.
 */
#include "gui_pointer.h"

namespace sw {

void GuiPointer::beginFrame(const std::vector<InputEvent>& events, float screenHeight) {
  events_.clear();
  for (const InputEvent& e : events) {
    const Vec2 at(e.position.x, flipRow(e.position.y, screenHeight));
    switch (e.type) {
      case InputEventType::MouseDown:
        if (pressed_) break;  // a finger holds the pointer
        byFinger_ = false;
        present_ = true;
        press(at);
        break;
      case InputEventType::MouseMove:
        if (pressed_ && byFinger_) break;
        present_ = true;
        move(at);
        break;
      case InputEventType::MouseUp:
        // Also drops the release of a mouse press that was ignored while a finger held the
        // pointer.
        if (!pressed_ || byFinger_) break;
        release(at, false);
        break;
      case InputEventType::TouchDown:
        if (pressed_) break;
        byFinger_ = true;
        finger_ = e.id;
        present_ = true;
        press(at);
        break;
      case InputEventType::TouchMove:
        if (pressed_ && byFinger_ && e.id == finger_) move(at);
        break;
      case InputEventType::TouchUp:
      case InputEventType::TouchCancel:
        if (!pressed_ || !byFinger_ || e.id != finger_) break;
        release(at, e.type == InputEventType::TouchCancel);
        // A lifted finger hovers over nothing.
        present_ = false;
        break;
      case InputEventType::Wheel:
        // The wheel acts where the pointer already is, and the raw event's position field supplies
        // the scroll amount. With at equal to from, it carries no movement.
        events_.push_back(
            {GuiPointerEvent::Type::Wheel, position_, position_, e.position, kNoControl, false});
        break;
      case InputEventType::Key:
        break;
    }
  }
}

void GuiPointer::push(GuiPointerEvent::Type type, Vec2 at) {
  // Uses position_ as the starting point before the next line overwrites it: a move from y 50 to y
  // 70 reports a step of 20.
  events_.push_back({type, at, position_, Vec2(0.0f), owner_, false});
  position_ = at;
}

void GuiPointer::press(Vec2 at) {
  pressed_ = true;
  // Fixed before the push so that Down already carries its owner, which then stays the same until
  // release, wherever the pointer goes.
  owner_ = topAt(at);
  push(GuiPointerEvent::Type::Down, at);
}

void GuiPointer::move(Vec2 at) {
  push(GuiPointerEvent::Type::Move, at);
}

void GuiPointer::release(Vec2 at, bool cancel) {
  // Pushed before the owner is cleared, otherwise the control could not recognise its own release.
  push(cancel ? GuiPointerEvent::Type::Cancel : GuiPointerEvent::Type::Up, at);
  pressed_ = false;
  owner_ = kNoControl;
}

void GuiPointer::beginDrawing() {
  drawing_.clear();
}

void GuiPointer::addHit(ControlId id, Rect screen, bool wheelTarget) {
  // A control clipped away entirely has an empty rectangle and takes no presses.
  if (screen.w > 0 && screen.h > 0) drawing_.push_back({id, screen, wheelTarget});
}

void GuiPointer::endDrawing() {
  hits_.swap(drawing_);
}

ControlId GuiPointer::topAt(Vec2 p) const {
  // Walks backwards because later hits were drawn on top.
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (it->screen.contains(p)) return it->id;
  return kNoControl;
}

ControlId GuiPointer::wheelTargetAt(Vec2 p) const {
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (it->wheel && it->screen.contains(p)) return it->id;
  return kNoControl;
}

void GuiPointer::reset() {
  hits_.clear();
  drawing_.clear();
  events_.clear();
  // A finger still down is forgotten too: its later moves and lift are ignored.
  pressed_ = false;
  owner_ = kNoControl;
}

}  // namespace sw

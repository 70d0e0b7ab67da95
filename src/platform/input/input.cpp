#include "input.h"

#include <algorithm>

namespace sw {

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Cancelled:
      return "cancelled";
  }
  return "unknown";
}

static bool isEnd(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Cancelled;
}

Input::Input() {
  // Room for a busy frame, so a normal frame never allocates.
  queue_.reserve(64);
  frameEvents_.reserve(64);
  carry_.reserve(16);
  work_.reserve(80);
  touches_.reserve(10);
  blockedFingers_.reserve(10);
  keys_.reserve(8);
}

void Input::pushEvent(const InputEvent& event) {
  queue_.push_back(event);
}

void Input::cancelAll() {
  for (const Touch& t : touches_) {
    if (isEnd(t.phase)) continue;
    // The mouse's own finger ends with the button.
    if (mouseActsAsTouch_ && mouseHeld_ && t.fingerId == 0) continue;
    pushEvent({InputEventType::TouchCancel, t.fingerId, t.position, 0});
  }
  if (mouseHeld_) pushEvent({InputEventType::MouseUp, 0, mouseAt_, 0});
}

void Input::beginFrame() {
  frameEvents_.swap(queue_);
  queue_.clear();

  std::erase_if(touches_, [](const Touch& t) { return isEnd(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
  blockedFingers_.clear();
  mouseBlocked_ = false;
  mouseDown_ = mouseUp_ = mouseTransition_ = false;
  pointerDelta_ = Vec2(0.0f);
  wheel_ = Vec2(0.0f);
  keys_.clear();

  if (blocked_) {
    for (Touch& t : touches_) t.phase = TouchPhase::Cancelled;
    mouseHeld_ = false;
    carry_.clear();
    return;
  }

  // What was carried over comes first: it happened before this frame's events.
  work_.clear();
  work_.insert(work_.end(), carry_.begin(), carry_.end());
  work_.insert(work_.end(), frameEvents_.begin(), frameEvents_.end());
  carry_.clear();
  for (const InputEvent& e : work_) apply(e);
}

void Input::apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::Key:
      if (std::find(keys_.begin(), keys_.end(), e.key) == keys_.end()) keys_.push_back(e.key);
      return;
    case InputEventType::Wheel:
      wheel_ += e.position;
      return;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
    case InputEventType::MouseMove:
      applyMouse(e);
      return;
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel:
      if (fingerBlocked(e.id)) {
        carry_.push_back(e);
        return;
      }
      applyTouch(e.type, e.id, e.position, false);
      return;
  }
}

void Input::applyMouse(const InputEvent& e) {
  if (mouseBlocked_ || (mouseActsAsTouch_ && fingerBlocked(0))) {
    carry_.push_back(e);
    return;
  }
  InputEventType touchType = InputEventType::TouchMove;
  bool touches = mouseActsAsTouch_;
  switch (e.type) {
    case InputEventType::MouseDown:
      if (!mouseHeld_) {
        if (mouseTransition_) {
          // Released earlier this frame: this press belongs to the next one.
          mouseBlocked_ = true;
          carry_.push_back(e);
          return;
        }
        mouseDown_ = mouseHeld_ = mouseTransition_ = true;
        touchType = InputEventType::TouchDown;
      }
      break;
    case InputEventType::MouseUp:
      if (!mouseHeld_) {
        touches = false;  // a release with no press: only the position counts
      } else {
        if (mouseTransition_) {
          mouseBlocked_ = true;
          carry_.push_back(e);
          return;
        }
        mouseUp_ = mouseTransition_ = true;
        mouseHeld_ = false;
        touchType = InputEventType::TouchUp;
      }
      break;
    default:
      touches = touches && mouseHeld_;
      break;
  }
  movePointer(e.position, mouseKnown_);
  mouseAt_ = e.position;
  mouseKnown_ = true;
  if (touches) applyTouch(touchType, 0, e.position, true);
}

void Input::applyTouch(InputEventType type, int id, Vec2 p, bool fromMouse) {
  Touch* t = findTouch(id);
  const bool first = t && t == &touches_.front();
  if (type == InputEventType::TouchDown && t) type = InputEventType::TouchMove;  // repeated down
  switch (type) {
    case InputEventType::TouchDown:
      touches_.push_back({id, TouchPhase::Began, p, Vec2(0.0f)});
      // A finger landing moves the pointer there without counting as movement.
      if (touches_.size() == 1 && !fromMouse) movePointer(p, false);
      return;
    case InputEventType::TouchMove: {
      if (!t) return;
      const Vec2 d = p - t->position;
      t->position = p;
      t->deltaPosition += d;
      if (t->phase == TouchPhase::Stationary && d != Vec2(0.0f)) t->phase = TouchPhase::Moved;
      if (first && !fromMouse) movePointer(p, true);
      return;
    }
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel: {
      if (!t) return;
      blockedFingers_.push_back(id);
      if (t->phase == TouchPhase::Began) {
        // Began must be seen for a whole frame: the end shows in the next.
        carry_.push_back({type, id, p, 0});
        return;
      }
      const Vec2 d = p - t->position;
      t->position = p;
      t->deltaPosition += d;
      t->phase = type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
      if (first && !fromMouse) movePointer(p, true);
      return;
    }
    default:
      return;
  }
}

Touch* Input::findTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool Input::fingerBlocked(int id) const {
  return std::find(blockedFingers_.begin(), blockedFingers_.end(), id) != blockedFingers_.end();
}

void Input::movePointer(Vec2 p, bool counts) {
  if (counts && pointerKnown_) pointerDelta_ += p - pointer_;
  pointer_ = p;
  pointerKnown_ = true;
}

Touch Input::touch(int i) const {
  if (i < 0 || i >= int(touches_.size()))
    return Touch{-1, TouchPhase::Cancelled, Vec2(0.0f), Vec2(0.0f)};
  return touches_[size_t(i)];
}

bool Input::keyDown(int code) const {
  return std::find(keys_.begin(), keys_.end(), code) != keys_.end();
}

float Input::axis(std::string_view name) const {
  if (name == "Mouse X") return pointerDelta_.x * kAxisScale;
  if (name == "Mouse Y") return pointerDelta_.y * kAxisScale;
  if (name == "Mouse ScrollWheel") return wheel_.y * kAxisScale;
  return 0.0f;
}

}  // namespace sw

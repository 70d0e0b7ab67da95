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
  backlogs_.reserve(12);
  // The mouse, keys and the first finger are there from the start.
  backlogFor(PointerKind::None, 0);
  backlogFor(PointerKind::Mouse, 0);
  backlogFor(PointerKind::Finger, 0);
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
    for (Backlog& b : backlogs_) {
      b.items.clear();
      b.head = 0;
    }
    return;
  }

  // This frame's events queue behind what earlier frames carried over.
  for (const InputEvent& e : frameEvents_) defer(pointerKind(e.type), e.id, e, nextSeq_++);
  for (Backlog& b : backlogs_) b.stopped = false;
  // In arrival order across pointers: always the oldest waiting event whose pointer is free.
  // A blocked pointer stops its backlog for the frame, and the rest of it is not read.
  for (;;) {
    std::size_t best = backlogs_.size();
    for (std::size_t i = 0; i < backlogs_.size(); ++i) {
      const Backlog& b = backlogs_[i];
      if (b.stopped || b.empty()) continue;
      if (best == backlogs_.size() ||
          b.items[b.head].seq < backlogs_[best].items[backlogs_[best].head].seq)
        best = i;
    }
    if (best == backlogs_.size()) break;
    const Pending p = backlogs_[best].items[backlogs_[best].head];
    currentSeq_ = p.seq;
    if (!apply(p.event)) {
      backlogs_[best].stopped = true;
      continue;
    }
    Backlog& b = backlogs_[best];
    if (++b.head == b.items.size()) {
      b.items.clear();
      b.head = 0;
    }
  }
  // Many fingers come and go over a session; their empty backlogs need not stay.
  if (backlogs_.size() > 16)
    std::erase_if(backlogs_, [](const Backlog& b) {
      return b.empty() && b.kind == PointerKind::Finger && b.finger != 0;
    });
}

std::size_t Input::backlogFor(PointerKind kind, int finger) {
  if (kind != PointerKind::Finger) finger = 0;
  for (std::size_t i = 0; i < backlogs_.size(); ++i)
    if (backlogs_[i].kind == kind && backlogs_[i].finger == finger) return i;
  backlogs_.push_back({kind, finger, {}, 0, false});
  backlogs_.back().items.reserve(8);
  return backlogs_.size() - 1;
}

Input::PointerKind Input::pointerKind(InputEventType type) {
  switch (type) {
    case InputEventType::Key:
    case InputEventType::Wheel:
      return PointerKind::None;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
    case InputEventType::MouseMove:
      return PointerKind::Mouse;
    default:
      return PointerKind::Finger;
  }
}

void Input::defer(PointerKind kind, int finger, const InputEvent& e, std::uint64_t seq) {
  backlogs_[backlogFor(kind, finger)].items.push_back({seq, e});
}

void Input::deferFirst(int finger, const InputEvent& e) {
  // Everything still waiting for this finger arrived after the event being applied, so this
  // goes in front: in the slot just taken when there is one.
  Backlog& b = backlogs_[backlogFor(PointerKind::Finger, finger)];
  if (b.head > 0)
    b.items[--b.head] = {currentSeq_, e};
  else
    b.items.insert(b.items.begin(), {currentSeq_, e});
}

bool Input::apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::Key:
      if (std::find(keys_.begin(), keys_.end(), e.key) == keys_.end()) keys_.push_back(e.key);
      return true;
    case InputEventType::Wheel:
      wheel_ += e.position;
      return true;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
    case InputEventType::MouseMove:
      return applyMouse(e);
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel:
      if (fingerBlocked(e.id)) return false;
      return applyTouch(e.type, e.id, e.position, false);
  }
  return true;
}

bool Input::applyMouse(const InputEvent& e) {
  if (mouseBlocked_ || (mouseActsAsTouch_ && fingerBlocked(0))) return false;
  InputEventType touchType = InputEventType::TouchMove;
  bool touches = mouseActsAsTouch_;
  switch (e.type) {
    case InputEventType::MouseDown:
      if (!mouseHeld_) {
        if (mouseTransition_) {
          // Released earlier this frame: this press belongs to the next one.
          mouseBlocked_ = true;
          return false;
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
          return false;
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
  return true;
}

bool Input::applyTouch(InputEventType type, int id, Vec2 p, bool fromMouse) {
  Touch* t = findTouch(id);
  const bool first = t && t == &touches_.front();
  if (type == InputEventType::TouchDown && t) type = InputEventType::TouchMove;  // repeated down
  switch (type) {
    case InputEventType::TouchDown:
      touches_.push_back({id, TouchPhase::Began, p, Vec2(0.0f)});
      // A finger landing moves the pointer there without counting as movement.
      if (touches_.size() == 1 && !fromMouse) movePointer(p, false);
      return true;
    case InputEventType::TouchMove: {
      if (!t) return true;
      const Vec2 d = p - t->position;
      t->position = p;
      t->deltaPosition += d;
      if (t->phase == TouchPhase::Stationary && d != Vec2(0.0f)) t->phase = TouchPhase::Moved;
      if (first && !fromMouse) movePointer(p, true);
      return true;
    }
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel: {
      if (!t) return true;
      blockedFingers_.push_back(id);
      if (t->phase == TouchPhase::Began) {
        // Began must be seen for a whole frame: the end shows in the next. A finger's own
        // event waits where it is; the mouse's finger gets one of its own.
        if (!fromMouse) return false;
        deferFirst(id, {type, id, p, 0});
        return true;
      }
      const Vec2 d = p - t->position;
      t->position = p;
      t->deltaPosition += d;
      t->phase = type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
      if (first && !fromMouse) movePointer(p, true);
      return true;
    }
    default:
      return true;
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

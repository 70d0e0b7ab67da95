#pragma once
// Raw input as a host hands it to the input module: SDL events in a window, script lines
// headless. Positions are screen pixels, origin bottom-left, y up.

#include "platform/core/math.h"

namespace sw {

enum class InputEventType {
  MouseDown,    // primary button
  MouseUp,
  MouseMove,
  TouchDown,    // a finger (id) touches
  TouchMove,
  TouchUp,
  TouchCancel,
  Key,          // a key went down; key holds the game's key code
  Wheel,        // position holds the scroll amount
};

// The game's key codes: letters are their lower-case ASCII codes.
inline constexpr int kKeyBack = 27;  // Escape, and the Android back button

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  int id = 0;  // finger id for touch events
  Vec2 position{0.0f};
  int key = 0;
};

}  // namespace sw

#pragma once
// Raw input as a host hands it to the input module: SDL events in a window, script lines
// headless. Positions are screen pixels, origin bottom-left, y up: the pixel row r counted from
// the top is at y = height - 1 - r, so the top row is still on the screen.

#include "platform/core/math.h"

namespace sw {

enum class InputEventType {
  MouseDown,  // primary button
  MouseUp,
  MouseMove,
  TouchDown,  // a finger (id) touches
  TouchMove,
  TouchUp,
  TouchCancel,
  Key,    // a key went down; key holds the game's key code
  Wheel,  // position holds the scroll amount
};

// The game's key codes: letters are their lower-case ASCII codes.
inline constexpr int kKeyBack = 27;  // Escape, and the Android back button

// Turns a y counted from the top into one counted from the bottom, and back: the pixel row r
// of a screen `height` pixels tall is at height - 1 - r.
inline constexpr float flipRow(float y, float height) {
  return height - 1.0f - y;
}

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  int id = 0;  // finger id for touch events
  Vec2 position{0.0f};
  int key = 0;
};

}  // namespace sw

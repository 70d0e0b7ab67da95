#pragma once
// One finger on the screen as the game sees it in a frame.

#include "platform/core/math.h"

namespace sw {

// Where a touch is in its life during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// A finger's state this frame; positions in screen pixels, origin bottom-left, y up.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};
  // Movement since the previous frame.
  Vec2 deltaPosition{0.0f};
};

// Lower-case name of a phase, for logs and traces.
const char* touchPhaseName(TouchPhase phase);

}  // namespace sw

#pragma once
// Turns SDL events into the input module's raw events: pixels of the drawable with the origin
// at the bottom-left, the top row at height - 1 (SDL's y grows downwards, and its window points
// may be fewer than the pixels on a high-density screen), fingers from 0..1 of the window, Escape
// and the Android back button as the back key, letters as their lower-case ASCII codes.

#include <SDL.h>

#include <optional>

#include "platform/input/input_event.h"

namespace sw {

class SdlInputMapper {
 public:
  // Window size in SDL's points and drawable size in pixels.
  void setSizes(Vec2 windowPoints, Vec2 drawablePixels);
  // The game's event for `e`; nothing for events the game does not take (other keys, key
  // repeats, other mouse buttons, SDL's synthetic touch-from-mouse and mouse-from-touch).
  std::optional<InputEvent> map(const SDL_Event& e) const;

 private:
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromFinger(float x, float y) const;
  Vec2 window_{1280.0f, 800.0f};
  Vec2 drawable_{1280.0f, 800.0f};
};

}  // namespace sw

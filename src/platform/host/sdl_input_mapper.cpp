/*
 * Translates one SDL event at a time into the game's form, or into nothing. map() picks the event
 * type and leaves positions to fromWindow() for the mouse and fromFinger() for touches; both
 * depend on the sizes last given to setSizes(), so stale sizes misplace the input.
 */
#include "sdl_input_mapper.h"

#include <algorithm>

namespace sw {

void SdlInputMapper::setSizes(Vec2 windowPoints, Vec2 drawablePixels) {
  window_ = windowPoints;
  drawable_ = drawablePixels;
}

// With a 640 x 400 window on a 1280 x 800 drawable both scales are 2, so x = 100 becomes 200. A
// size of zero gives a scale of 1 instead of a division by zero.
Vec2 SdlInputMapper::fromWindow(float x, float y) const {
  const float sx = window_.x > 0 ? drawable_.x / window_.x : 1.0f;
  const float sy = window_.y > 0 ? drawable_.y / window_.y : 1.0f;
  return {x * sx, flipRow(y * sy, drawable_.y)};
}

Vec2 SdlInputMapper::fromFinger(float x, float y) const {
  // Shares of the window: some drivers divide by the size, some by the size less one, so the
  // far edge can come as 1; a finger is always on a pixel of the screen.
  auto pixel = [](float share, float size) {
    // On a width of 1280, 0.5 gives 640 and 1.0 is held at 1279. The inner max keeps the upper
    // bound from going below zero for an empty drawable, which std::clamp does not allow.
    return std::clamp(share * size, 0.0f, std::max(size - 1.0f, 0.0f));
  };
  return {pixel(x, drawable_.x), flipRow(pixel(y, drawable_.y), drawable_.y)};
}

std::optional<InputEvent> SdlInputMapper::map(const SDL_Event& e) const {
  InputEvent out;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
        return std::nullopt;
      out.type =
          e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
      out.position = fromWindow(float(e.button.x), float(e.button.y));
      return out;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.type = InputEventType::MouseMove;
      out.position = fromWindow(float(e.motion.x), float(e.motion.y));
      return out;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // A flipped ("natural") wheel reports its amounts negated; this turns them back. For a
      // wheel, position carries the scroll amounts, not a place on the screen.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      out.type = InputEventType::Wheel;
      out.position = Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
      return out;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      out.type = e.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                 : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                          : InputEventType::TouchMove;
      out.id = int(e.tfinger.fingerId);
      out.position = fromFinger(e.tfinger.x, e.tfinger.y);
      return out;
    case SDL_KEYDOWN: {
      if (e.key.repeat) return std::nullopt;
      const SDL_Keycode k = e.key.keysym.sym;
      // SDL's letter keycodes are the lower-case ASCII codes, so A gives 97 with or without Shift.
      out.type = InputEventType::Key;
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
        out.key = kKeyBack;
      else if (k >= SDLK_a && k <= SDLK_z)
        out.key = int(k);
      else
        return std::nullopt;
      return out;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace sw

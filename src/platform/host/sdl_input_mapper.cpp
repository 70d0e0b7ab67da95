#include "sdl_input_mapper.h"

namespace sw {

void SdlInputMapper::setSizes(Vec2 windowPoints, Vec2 drawablePixels) {
  window_ = windowPoints;
  drawable_ = drawablePixels;
}

Vec2 SdlInputMapper::fromWindow(float x, float y) const {
  const float sx = window_.x > 0 ? drawable_.x / window_.x : 1.0f;
  const float sy = window_.y > 0 ? drawable_.y / window_.y : 1.0f;
  return {x * sx, drawable_.y - y * sy};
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
      out.position = {e.tfinger.x * drawable_.x, (1.0f - e.tfinger.y) * drawable_.y};
      return out;
    case SDL_KEYDOWN: {
      if (e.key.repeat) return std::nullopt;
      const SDL_Keycode k = e.key.keysym.sym;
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

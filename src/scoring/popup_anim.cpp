/*
 * Runs a popup's life as repeats of one by-name invocation, with count choosing between sliding
 * in, sliding out and destruction.
 */
#include "scoring/popup_anim.h"

#include "match/scene_contract.h"
#include "platform/core/runtime.h"
#include "platform/tween/tweens.h"

void PopupAnim::onEnable() {
  count = 0;
  // The 2.2 s period outlasts each 2 s slide, so one tween is over before the next step.
  invokeRepeating(names::kShouldSlide, 0.0f, 2.2f);
}

void PopupAnim::ShouldSlide() {
  auto& tweens = runtime().module<sw::Tweens>();
  if (count == 0) {
    tweens.moveTo(object(), {.x = 0.5f}, {.time = 2.0f});
  } else if (count == 1) {
    tweens.moveTo(object(), {.x = -45.0f}, {.time = 2.0f});
  } else {
    // Destroying the popup also ends this invocation.
    scene().destroy(object());
  }
  ++count;
}

std::span<const sw::Method> PopupAnim::methods() const {
  static const sw::Method table[] = {SW_METHOD(PopupAnim, ShouldSlide)};
  return table;
}

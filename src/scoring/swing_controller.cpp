/*
 * Starts a one-second linear flight along a named path on every enable, and offers a by-name
 * setter for a number that the flight does not read.
 */
#include "scoring/swing_controller.h"

#include "match/scene_contract.h"
#include "platform/core/runtime.h"
#include "platform/core/whole_number.h"
#include "platform/tween/tweens.h"

void SwingController::SetSpeed(const std::string& t) {
  sw::parseWholeNumber(t, timeFac);
}

std::span<const sw::Method> SwingController::methods() const {
  static const sw::Method table[] = {SW_METHOD(SwingController, SetSpeed)};
  return table;
}

void SwingController::onEnable() {
  runtime().module<sw::Tweens>().moveAlongPath(object(), names::kSwingPath,
                                               {.time = 1.0f, .ease = sw::Ease::Linear});
}

#include "scoring/swing_controller.h"

#include "match/scene_contract.h"
#include "platform/core/float_chars.h"
#include "platform/core/runtime.h"
#include "platform/tween/tweens.h"

void SwingController::SetSpeed(const std::string& t) {
  float value = 0.0f;
  const char* end = t.data() + t.size();
  auto [ptr, ec] = sw::floatFromChars(t.data(), end, value);
  if (ec != std::errc() || ptr != end || t.empty()) return;
  timeFac = value;
}

std::span<const sw::Method> SwingController::methods() const {
  static const sw::Method table[] = {SW_METHOD(SwingController, SetSpeed)};
  return table;
}

void SwingController::onEnable() {
  runtime().module<sw::Tweens>().moveAlongPath(object(), names::kSwingPath,
                                               {.time = 1.0f, .ease = sw::Ease::Linear});
}

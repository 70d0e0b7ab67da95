#include "match/rotate_around.h"

#include <charconv>

#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

void RotateAround::SetDirection(const std::string& dir) {
  int value = 0;
  const char* end = dir.data() + dir.size();
  auto [ptr, ec] = std::from_chars(dir.data(), end, value);
  if (ec != std::errc() || ptr != end || dir.empty()) return;
  direction = value;
  log().debug("Direction set to : " + dir);
}

std::span<const sw::Method> RotateAround::methods() const {
  static const sw::Method table[] = {SW_METHOD(RotateAround, SetDirection)};
  return table;
}

void RotateAround::onEnable() {
  isEnable = true;
}

void RotateAround::update() {
  if (!isEnable) return;
  object().rotateAround(sw::kUp, float(direction) * rotSpeed * time().deltaTime);
}

void RotateAround::onContact(sw::SceneObject&) {
  isEnable = false;
}

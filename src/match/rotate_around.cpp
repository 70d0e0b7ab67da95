/*
 * Turns the object a little each frame while a flag is up; enabling raises the flag, and a contact
 * lowers it without disabling the behaviour.
 */
#include "match/rotate_around.h"

#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/whole_number.h"

void RotateAround::SetDirection(const std::string& dir) {
  if (!sw::parseWholeNumber(dir, direction)) return;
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
  // With direction -1 and 60 degrees per second, a 0.02 second frame turns it by -1.2 degrees.
  object().rotateAround(sw::kUp, float(direction) * rotSpeed * time().deltaTime);
}

void RotateAround::onContact(sw::SceneObject&) {
  isEnable = false;
}

#pragma once
// Spins its object about the world vertical axis from each enable until its first contact.
// It sits disabled on the ball; the kick enables it.

#include <span>
#include <string>

#include "platform/core/behaviour.h"

class RotateAround : public sw::BehaviourOf<RotateAround> {
 public:
  // Spin speed in degrees per second.
  float rotSpeed = 60.0f;
  // Multiplier of the spin: 1 one way, -1 the other, 0 stands still.
  int direction = 1;

  // Sets `direction` from a decimal integer; other text changes nothing.
  void SetDirection(const std::string& dir);
  // Operations callable by name.
  std::span<const sw::Method> methods() const override;

  // Starts the spin.
  void onEnable() override;
  // Turns the object while spinning.
  void update() override;
  // Any contact stops the spin until the next enable.
  void onContact(sw::SceneObject& other) override;

  // The object spins.
  bool spinning() const { return isEnable; }

 private:
  bool isEnable = false;
};

#pragma once
// Sends its object along the named path "Swing1" each time it is enabled.

#include <span>
#include <string>

#include "platform/core/behaviour.h"

class SwingController : public sw::BehaviourOf<SwingController> {
 public:
  // Value stored by SetSpeed; the path flight lasts 1 second whatever it holds.
  float timeFac = 0.0f;

  // Stores a decimal number in `timeFac`; other text changes nothing.
  void SetSpeed(const std::string& t);
  // Operations callable by name.
  std::span<const sw::Method> methods() const override;

  // Flies the path in 1 second, linearly.
  void onEnable() override;
};

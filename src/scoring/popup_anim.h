#pragma once
// Slides an outcome popup in, then out, then removes it: in over 2 s, out from 2.2 s to 4.2 s,
// destroyed at 4.4 s (game time).

#include <span>

#include "platform/core/behaviour.h"

class PopupAnim : public sw::BehaviourOf<PopupAnim> {
 public:
  // One slide step; runs as the repeating invocation "ShouldSlide", every 2.2 seconds.
  void ShouldSlide();
  // Operations callable by name.
  std::span<const sw::Method> methods() const override;

  // Starts the slides from the beginning.
  void onEnable() override;

 private:
  int count = 0;
};

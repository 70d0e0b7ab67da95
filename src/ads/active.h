#pragma once
// A behaviour that does nothing: its creation and per-frame steps are empty.

#include "platform/core/behaviour.h"

namespace ads {

class active : public sw::BehaviourOf<active> {
 public:
  void start() override {}
  void update() override {}
};

}  // namespace ads

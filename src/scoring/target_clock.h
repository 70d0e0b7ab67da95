#pragma once
// Marks the clock object. The clock is recognised by its name "TargetClock", not by this
// behaviour, so it has nothing to do.

#include "platform/core/behaviour.h"

class TargetClock : public sw::BehaviourOf<TargetClock> {};

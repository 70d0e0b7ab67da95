#pragma once
// The behaviour that applies the rules of the chosen mode, ends the match, keeps the best
// scores and draws the game screen.

#include "match/shared_state.h"
#include "platform/core/behaviour.h"

// Its class-level fields are ModeControllerShared's (match/shared_state.h).
class ModeController : public sw::BehaviourOf<ModeController>, public ModeControllerShared {};

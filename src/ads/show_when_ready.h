#pragma once
// One request for an interstitial, the routine every advertising moment of the game starts: it
// shows one advertisement as soon as the service is initialised and ready, testing at once and
// then after each wait of `seconds` of game time (0: every frame). A request belongs to the
// moment it was made in: once play has run or the player has pressed something since, it ends
// unshown, so no advertisement appears later at a moment nobody asked for. Like every routine
// it also ends with its object, so a request never outlives its scene.

#include "platform/core/routine.h"

namespace sw {
class Runtime;
}

namespace ads {

sw::Routine showWhenReady(sw::Runtime& runtime, float seconds);

}  // namespace ads

#include "scenes/scenes.h"

#include "platform/core/runtime.h"

void registerScenes(sw::Runtime& runtime) {
  // A scene with nothing in it: for checking the host and the trace.
  runtime.registerScene("Empty", [](sw::Scene&) {});
}

/*
 * Steps the engine until it stops, then returns its finishing status.
 */
#include "main_loop.h"

#include "engine.h"

namespace sw {

int runMainLoop(Engine& engine) {
  while (engine.step()) {
  }
  return engine.finish();
}

}  // namespace sw

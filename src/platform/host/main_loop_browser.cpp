#include <emscripten.h>
#include <emscripten/eventloop.h>

#include "engine.h"
#include "main_loop.h"
#include "platform/render/renderer.h"

// In a browser the page's event loop owns the thread: the engine runs one frame each time the
// browser calls back, never a loop of its own and never a sleep.

namespace sw {
namespace {

void runFrame(void* engine) {
  Engine& e = *static_cast<Engine*>(engine);
  if (e.step()) return;
  const int status = e.finish();
  emscripten_cancel_main_loop();
  // Ends the program with its status (the page's onExit, node's exit code), as main would.
  emscripten_force_exit(status);
}

}  // namespace

int runMainLoop(Engine& engine) {
  // A run that draws goes at the display's pace (requestAnimationFrame); one with nothing to
  // show (headless: no renderer) has frames follow each other as fast as the page allows.
  const bool draws = engine.runtime().findModule<Renderer>() != nullptr;
  emscripten_set_main_loop_arg(runFrame, &engine, 0, false);
  if (!draws) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  // Leaves main without returning: its frame, and the engine in it, stays for the callbacks.
  emscripten_unwind_to_js_event_loop();
}

}  // namespace sw

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include "engine.h"
#include "main_loop.h"
#include "platform/render/renderer.h"

// In a browser the page's event loop owns the thread: the engine runs frames each time the
// browser calls back, never a loop of its own and never a sleep.

namespace sw {
namespace {

// Ends the program with the run's status (the page's onExit, node's exit code), as main would.
void end(Engine& engine) {
  const int status = engine.finish();
  emscripten_cancel_main_loop();
  emscripten_force_exit(status);
}

// A run that draws: one frame per animation frame of the page.
void drawnFrame(void* engine) {
  Engine& e = *static_cast<Engine*>(engine);
  if (!e.step()) end(e);
}

// A run with nothing to show (headless): frames back to back for a few milliseconds at a time,
// then back to the page's event loop, so its events and timers still run.
void headlessFrames(void* engine) {
  Engine& e = *static_cast<Engine*>(engine);
  const double until = emscripten_get_now() + 8.0;
  do {
    if (!e.step()) end(e);
  } while (emscripten_get_now() < until);
}

}  // namespace

int runMainLoop(Engine& engine) {
  const bool draws = engine.runtime().findModule<Renderer>() != nullptr;
  emscripten_set_main_loop_arg(draws ? drawnFrame : headlessFrames, &engine, 0, false);
  if (!draws) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  // Leaves main without returning: its frame, and the engine in it, stays for the callbacks.
  emscripten_unwind_to_js_event_loop();
}

}  // namespace sw

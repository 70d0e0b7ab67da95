/*
 * Drains SDL's event queue for a host and keeps the state that follows from it: in the background,
 * minimised, focused, just resumed. attach() comes first, as the handlers use its runtime and
 * window unchecked. handle() acts on lifecycle and window events itself and passes the others
 * through mapper_ to the input module, if there is one. The host learns of a quit from the return
 * value, of a suspension from suspended(), and of a return from takeResumed().
 */
#include "sdl_events.h"

#include "platform/audio/audio.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"

namespace sw {

// The sizes are read at once so that the first mouse event is already scaled for this window.
void SdlEvents::attach(Runtime& runtime, SDL_Window* window) {
  runtime_ = &runtime;
  window_ = window;
  updateSizes();
}

void SdlEvents::updateSizes() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  mapper_.setSizes(Vec2(float(ww), float(wh)), Vec2(float(dw), float(dh)));
}

bool SdlEvents::pump() {
  bool keepGoing = true;
  SDL_Event e;
  // On Android SDL blocks in here while the app is paused; the lifecycle events queued
  // meanwhile come out in order afterwards.
  while (SDL_PollEvent(&e))
    if (!handle(e)) keepGoing = false;
  return keepGoing;
}

// False means quit and nothing else; an event nobody takes still returns true.
bool SdlEvents::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setBackground(true);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      setBackground(false);
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          setMinimised(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          setMinimised(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          setFocused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          setFocused(true);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          updateSizes();
          break;
        default:
          break;
      }
      return true;
    case SDL_RENDER_DEVICE_RESET:
      if (Renderer* r = runtime_->findModule<Renderer>()) r->contextLost();
      return true;
    default:
      break;
  }
  if (auto event = mapper_.map(e))
    if (Input* input = runtime_->findModule<Input>()) input->pushEvent(*event);
  return true;
}

// Reading clears the flag, so one caller should own it. Several returns before a call count as
// one.
bool SdlEvents::takeResumed() {
  const bool was = resumed_;
  resumed_ = false;
  return was;
}

void SdlEvents::setBackground(bool on) {
  const bool was = suspended();
  background_ = on;
  suspendChanged(was, "the app went to the background");
}

void SdlEvents::setMinimised(bool on) {
  const bool was = suspended();
  minimised_ = on;
  suspendChanged(was, "the window was minimised");
}

// Focus alone changes what the game is told, not suspended(), so it does not go through
// suspendChanged().
void SdlEvents::setFocused(bool on) {
  focused_ = on;
  runtime_->applicationPaused(suspended() || !focused_);
}

// Acts on a change of the combined state, not of one flag: minimised and then sent to the
// background pauses once, with the first reason logged, and resumes when both flags are clear.
void SdlEvents::suspendChanged(bool was, const char* why) {
  const bool now = suspended();
  if (now == was) return;
  runtime_->applicationPaused(now || !focused_);
  if (Audio* audio = runtime_->findModule<Audio>()) audio->pauseAll(now);
  if (now) {
    runtime_->log().debug(std::string("Paused: ") + why);
    // A finger held when the app left will never be lifted.
    if (Input* input = runtime_->findModule<Input>()) input->cancelAll();
    // Preferences are written on every change; say so if the last write did not make it.
    if (!runtime_->prefs().lastWriteOk())
      runtime_->log().warning("The preferences could not be saved to " + runtime_->prefs().path());
  } else {
    // Held until takeResumed() collects it, as the frame clock is kept outside this class.
    resumed_ = true;
    runtime_->log().debug("Resumed");
  }
}

}  // namespace sw

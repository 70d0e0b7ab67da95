/*
 * Runs the host side of a windowed game: open() creates the surface, hooks up event handling and
 * starts the frame clock, and addModules() then creates the renderer from that surface's state.
 * Each pumpEvents() drains SDL's queue, taking two keys for itself and handing the rest to the
 * event handler. A screenshot key press only sets a flag, which present() acts on just before it
 * swaps.
 */
#include "window_backend.h"

#include <cctype>
#include <ctime>

#include "module_set.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/core/runtime.h"
#include "platform/render/renderer.h"

namespace sw {

RunProfile WindowBackend::profile() const {
  RunProfile p;
  p.seedFromClock = true;
  p.traceByDefault = false;
  p.echoLog = true;
  // A sliver of an idle frame at 60 per second, half of one while a load waits.
  p.idleLoadSeconds = 0.003;
  p.waitingLoadSeconds = 0.008;
  return p;
}

bool WindowBackend::open(Runtime& runtime, const HostOptions& options, const std::string& appName) {
  runtime_ = &runtime;
  appName_ = appName;
  SdlGlSurface::Request request;
  request.title = appName;
  request.size = options.size;
  request.resizable = true;
  request.fullscreen = options.fullscreen;
  // A negative count means no choice was made and gives 4; an explicit 0 passes through and asks
  // for none.
  request.samples = options.samples >= 0 ? options.samples : 4;  // smoother edges
  request.vsync = true;
  if (!surface_.open(request, runtime.log())) return false;
  // Needs the window, so it follows a successful surface open; on failure the events stay
  // unattached.
  events_.attach(runtime, surface_.window());
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void WindowBackend::addModules(Runtime& runtime, const HostOptions& options) {
  addGameModules(
      runtime,
      {.editor = options.editor, .drawsGui = true, .audio = std::make_unique<MixerAudioBackend>()});
  addAdModule(runtime, true);
  renderer_ = &runtime.addModule<Renderer>(runtime);
  renderer_->setScreenKeepsPicture(surface_.keepsPicture());
}

bool WindowBackend::pumpEvents() {
  bool keepGoing = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Key repeats don't match, so holding the key toggles once.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
      toggleFullscreen();
      continue;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) {
      screenshotRequested_ = true;
      continue;
    }
    if (!events_.handle(e)) keepGoing = false;
  }
  const bool resumed = events_.takeResumed();
  if (resumed) lastCounter_ = SDL_GetPerformanceCounter();
  // What the screen showed is gone, and a new surface keeps nothing unless asked again.
  if ((resumed || surface_.surfaceChanged()) && renderer_)
    renderer_->setScreenKeepsPicture(surface_.askToKeepPicture());
  return keepGoing;
}

void WindowBackend::toggleFullscreen() {
  SDL_Window* window = surface_.window();
  // The desktop flag spans several bits, one shared with plain fullscreen, so the whole mask is
  // compared.
  const bool full =
      (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    runtime_->log().warning(std::string("Cannot change fullscreen: ") + SDL_GetError());
  events_.updateSizes();
}

void WindowBackend::idle() {
#ifndef __EMSCRIPTEN__
  SDL_Delay(50);
#endif
  // A browser calls the next frame when it is due: waiting here would only block the page.
}

double WindowBackend::frameSeconds() {
  const Uint64 now = SDL_GetPerformanceCounter();
  // Measures from the previous call, so call it once per frame: 160000 ticks at 10000000 per
  // second give 0.016.
  const double seconds = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return seconds;
}

std::string WindowBackend::timestampedName() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // The stamp takes 15 characters and a terminator: eight digits, a hyphen, six digits.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string prefix = appName_;
  // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
  for (char& c : prefix) c = char(std::tolower(static_cast<unsigned char>(c)));
  return prefix + "-" + stamp + ".png";
}

void WindowBackend::present() {
  // Read before the swap: afterwards a window's back buffer holds nothing defined.
  if (screenshotRequested_) {
    // Cleared before saving, so a failed save is not tried again every frame.
    screenshotRequested_ = false;
    const std::string path = timestampedName();
    if (saveScreenshot(path)) runtime_->log().debug("Screenshot saved to " + path);
  }
  surface_.swap();
}

bool WindowBackend::saveScreenshot(const std::string& path) {
  return surface_.saveScreenshot(path, runtime_->log());
}

}  // namespace sw

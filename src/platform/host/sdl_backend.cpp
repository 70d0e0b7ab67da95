/*
 * Owns SDL's video, the window and its GL ES context, and feeds SDL's event queue to the game.
 * open() must succeed first, since the event handlers use runtime_ and the window unchecked.
 * Events then split three ways in handleEvent(): lifecycle and window events change the
 * suspension, focus and size state, F11 and F12 are served here, and the rest goes through mapper_
 * to the input module. Suspension is derived from two flags, so their setters read suspended()
 * before writing and let suspendChanged() act on a real change. frameSeconds() and resuming share
 * lastCounter_, the start of the current time step.
 */
#include "sdl_backend.h"

#include <GLES3/gl3.h>

#include <cctype>
#include <cstring>
#include <ctime>

#include "platform/audio/audio.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/render/frame_capture.h"
#include "platform/render/renderer.h"

namespace sw {

// Undoes open() in reverse, the context before its window. Each step has its own guard, so an
// open() that failed halfway releases just what it had made.
SdlBackend::~SdlBackend() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A failure logs its reason and returns false; what was already made stays in the members for the
// destructor to release.
bool SdlBackend::open(Runtime& runtime, const HostOptions& options, const std::string& appName) {
  runtime_ = &runtime;
  appName_ = appName;
  offscreen_ = options.kind == HostKind::Offscreen;
  fixedDt_ = options.dt;
  Log& log = runtime.log();
  // Must be in place before SDL picks a video driver.
  if (offscreen_) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // SDL reads these hints while starting video and loading the driver, so they come before both.
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // The input module turns the mouse into a finger itself; SDL's copies would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // With this the Android back button arrives as a key event, which the mapper turns into the back
  // key, instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.error(std::string("Cannot start SDL video") + (offscreen_ ? " (offscreen driver)" : "") +
              ": " + SDL_GetError() +
              ". For a machine with no display use --offscreen or --headless.");
    return false;
  }
  // Set as soon as video is up, so that a failure further down still gives it back in the
  // destructor.
  videoStarted_ = true;
  // The GL driver stays loaded for the life of the process (this reference is never given
  // back): windows made later reuse it, and leak reports can still name Mesa's frames at exit.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    log.error(std::string("Cannot load the OpenGL ES driver: ") + SDL_GetError());
    return false;
  }

  // GL attributes are global to SDL and read when the window and context are made: leftovers of an
  // earlier window are cleared first, and the new values must be in place before SDL_CreateWindow.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  // Each side falls back by itself: 0 x 600 becomes 1280 x 600, and a fraction such as 640.7 is
  // cut to 640.
  const int w = options.size.x >= 1 ? int(options.size.x) : 1280;
  const int h = options.size.y >= 1 ? int(options.size.y) : 800;
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!offscreen_) {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  // Smoother edges in a window; offscreen pictures stay exact for tests unless asked.
  const int samples = options.samples >= 0 ? options.samples : offscreen_ ? 0 : 4;
  // A negative options.samples means no choice was made: -1 gives 4 in a window and 0 offscreen,
  // while an explicit 0 turns multisampling off in both.
  if (samples > 0) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  }
  window_ = SDL_CreateWindow(appName_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  // A window would rather lose its smooth edges than not open; offscreen the failure stands, so a
  // picture is not quietly made with fewer samples than asked.
  if (!window_ && !offscreen_) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window_ =
        SDL_CreateWindow(appName_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  }
  if (!window_) {
    log.error(std::string("Cannot create the window: ") + SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_ && !offscreen_) {
    // Some drivers refuse multisampling only when the context is made.
    SDL_DestroyWindow(window_);
    // The sample count belongs to the window's pixel format, so a new context on the old window
    // would not do.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window_ =
        SDL_CreateWindow(appName_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    // If the second window fails too, context_ stays null and the check below reports it.
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
  }
  if (!context_) {
    log.error(std::string("Cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // glGetString needs a current context, hence the order. The 11 characters compared let "OpenGL
  // ES 3.0" and "OpenGL ES 3.2" pass and turn "OpenGL ES 2.0" away.
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    log.error(std::string("The GL context is not OpenGL ES 3 (got '") +
              (version ? version : "nothing") + "')");
    return false;
  }
  // A window presents at the display's rate; offscreen frames go as fast as they render.
  if (!offscreen_)
    SDL_GL_SetSwapInterval(1);
  else
    SDL_GL_SetSwapInterval(0);
  updateSizes();
  // Started last, so the first frameSeconds() does not count the time spent setting up.
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

// Mouse positions come in window points but the game wants pixels, and a 1280 x 800 window may
// have a 2560 x 1600 drawable. Run this after whatever changes either size, or clicks land in the
// wrong place.
void SdlBackend::updateSizes() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  mapper_.setSizes(Vec2(float(ww), float(wh)), Vec2(float(dw), float(dh)));
}

Vec2 SdlBackend::drawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {float(w), float(h)};
}

// A quit request does not end the loop: the events behind it are still handled, and false is
// returned once the queue is empty.
bool SdlBackend::pumpEvents() {
  bool keepGoing = true;
  SDL_Event e;
  // On Android SDL blocks in here while the app is paused; the lifecycle events queued
  // meanwhile come out in order afterwards.
  while (SDL_PollEvent(&e))
    if (!handleEvent(e)) keepGoing = false;
  return keepGoing;
}

bool SdlBackend::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return false;
    // One departure can bring both events; the second finds suspended() already true, so nothing
    // is paused twice.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setBackground(true, "the app went to the background");
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      setBackground(false, nullptr);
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
    case SDL_KEYDOWN:
      // Without the repeat test, holding F11 would keep switching back and forth.
      if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) {
        toggleFullscreen();
        return true;
      }
      if (!e.key.repeat && e.key.keysym.sym == SDLK_F12) {
        // Just noted here; present() takes the picture, when a finished frame is in the back
        // buffer.
        screenshotRequested_ = true;
        return true;
      }
      break;
    default:
      break;
  }
  if (auto event = mapper_.map(e))
    if (Input* input = runtime_->findModule<Input>()) input->pushEvent(*event);
  return true;
}

void SdlBackend::setBackground(bool on, const char* why) {
  const bool was = suspended();
  background_ = on;
  if (on && why && !was) runtime_->log().debug(std::string("Paused: ") + why);
  suspendChanged(was);
}

void SdlBackend::setMinimised(bool on) {
  const bool was = suspended();
  minimised_ = on;
  if (on && !was) runtime_->log().debug("Paused: the window was minimised");
  suspendChanged(was);
}

// Losing focus does not suspend: the game is told, but this class leaves the audio and held
// touches alone.
void SdlBackend::setFocused(bool on) {
  focused_ = on;
  reportForeground();
}

// Wider than suspended(): a window restored without focus is still reported as paused.
void SdlBackend::reportForeground() {
  runtime_->applicationPaused(suspended() || !focused_);
}

// `was` is suspended() from before the flag changed. If the app is both minimised and in the
// background, clearing one flag leaves the result true, and nothing resumes until the other
// clears.
void SdlBackend::suspendChanged(bool was) {
  const bool now = suspended();
  if (now == was) return;
  reportForeground();
  if (Audio* audio = runtime_->findModule<Audio>()) audio->pauseAll(now);
  if (now) {
    // A finger held when the app left will never be lifted.
    if (Input* input = runtime_->findModule<Input>()) input->cancelAll();
    // Preferences are written on every change; say so if the last write did not make it.
    if (!runtime_->prefs().lastWriteOk())
      runtime_->log().warning("The preferences could not be saved to " + runtime_->prefs().path());
  } else {
    // Otherwise ten minutes away would come out of the next frameSeconds() as a step of 600
    // seconds.
    lastCounter_ = SDL_GetPerformanceCounter();
    runtime_->log().debug("Resumed");
  }
}

void SdlBackend::toggleFullscreen() {
  if (offscreen_ || !window_) return;
  // The desktop flag includes the plain fullscreen bit, so the whole mask is compared, not just
  // tested for non-zero.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                    SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    runtime_->log().warning(std::string("Cannot change fullscreen: ") + SDL_GetError());
  updateSizes();
}

// Keeps a waiting loop to about 20 turns a second instead of spinning.
void SdlBackend::idle() { SDL_Delay(50); }

// Offscreen the step is fixed, whatever the rendering took. In a window it is the time since the
// previous call, so a second call within one frame would shorten the step.
double SdlBackend::frameSeconds() {
  if (offscreen_) return fixedDt_;
  const Uint64 now = SDL_GetPerformanceCounter();
  const double seconds = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return seconds;
}

std::string SdlBackend::timestampedName() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string prefix = appName_;
  // The cast matters: tolower is undefined for negative values, which the bytes of a non-ASCII
  // name can be where char is signed.
  for (char& c : prefix) c = char(std::tolower(static_cast<unsigned char>(c)));
  return prefix + "-" + stamp + ".png";
}

void SdlBackend::present() {
  if (!window_) return;
  // Read before the swap: afterwards a window's back buffer holds nothing defined.
  if (screenshotRequested_) {
    // Cleared before saving, so a failed save is reported once and not tried again on each frame.
    screenshotRequested_ = false;
    const std::string path = timestampedName();
    if (saveScreenshot(path)) runtime_->log().debug("Screenshot saved to " + path);
  }
  SDL_GL_SwapWindow(window_);
  // A pbuffer's swap waits for nothing: without this the driver queues frame after frame
  // (memory grows, a late frame stalls for seconds, frame times say nothing).
  if (offscreen_) glFinish();
}

bool SdlBackend::saveScreenshot(const std::string& path) {
  // Can be reached before open(), when there is no runtime_ to log through either.
  if (!window_ || !context_) {
    if (runtime_) runtime_->log().error("Cannot save a screenshot: there is no GL context");
    return false;
  }
  const Vec2 size = drawableSize();
  const auto pixels = FrameCapture::readPixels(int(size.x), int(size.y));
  std::string error;
  if (!FrameCapture::writePng(path, int(size.x), int(size.y), pixels, error)) {
    runtime_->log().error("Cannot save the screenshot: " + error);
    return false;
  }
  return true;
}

}  // namespace sw

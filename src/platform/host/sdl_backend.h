#pragma once
// The SDL host backend: a resizable, high-density-aware window with a GL ES 3.0 context that
// presents at the display's rate, or (offscreen) an EGL pbuffer of the given size with no
// window at all, through SDL's offscreen video driver.
//
// Window keys: F11 toggles fullscreen, F12 saves the frame shown as <app>-<date>-<time>.png
// (the app name in lower case) in the working folder. Lifecycle: in the background or minimised nothing is rendered, audio
// is paused and held touches are cancelled; on return the frame clock restarts, so the first
// frame is not minutes long. Leaving the foreground (background, minimised, focus lost) and
// coming back are reported to the game through Runtime::applicationPaused. Everything runs on
// the game thread, from the event queue.

#include <SDL.h>

#include <string>

#include "host_backend.h"
#include "sdl_input_mapper.h"

namespace sw {

class SdlBackend : public HostBackend {
 public:
  SdlBackend() = default;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override;

  bool open(Runtime& runtime, const HostOptions& options, const std::string& appName) override;
  bool pumpEvents() override;
  bool suspended() const override { return background_ || minimised_; }
  void idle() override;
  double frameSeconds() override;
  // Offscreen, waits until the frame is done.
  void present() override;
  // Reads the frame just rendered (call it before present() in a window; offscreen any time).
  bool saveScreenshot(const std::string& path) override;
  Vec2 drawableSize() const override;

  bool offscreen() const { return offscreen_; }
  SDL_Window* window() const { return window_; }
  // Handles one event as pumpEvents() does; false when it asks to quit.
  bool handleEvent(const SDL_Event& e);

 private:
  void setBackground(bool on, const char* why);
  void setMinimised(bool on);
  void setFocused(bool on);
  void suspendChanged(bool wasSuspended);
  // Tells the runtime whether the program is out of the foreground now.
  void reportForeground();
  void toggleFullscreen();
  void updateSizes();
  std::string timestampedName() const;

  Runtime* runtime_ = nullptr;
  std::string appName_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  bool offscreen_ = false;
  bool background_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  bool screenshotRequested_ = false;
  double fixedDt_ = 1.0 / 60.0;
  Uint64 lastCounter_ = 0;
  SdlInputMapper mapper_;
};

}  // namespace sw

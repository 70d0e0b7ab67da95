#pragma once
// The window host backend: a resizable, high-density-aware window with a multisampled GL ES 3.0
// context that presents at the display's rate, real frame times, sound, and a browser for web
// addresses. It loads ahead in idle frames and seeds the game from the clock.
//
// Keys: F11 toggles fullscreen, F12 saves the frame shown as <app>-<date>-<time>.png (the app
// name in lower case) in the working folder. Lifecycle: see SdlEvents; on return from a
// suspension the frame clock restarts, so the first frame is not minutes long.

#include <string>

#include "host_backend.h"
#include "sdl_events.h"
#include "sdl_gl_surface.h"

namespace sw {

class Renderer;

class WindowBackend : public HostBackend {
 public:
  RunProfile profile() const override;
  bool open(Runtime& runtime, const HostOptions& options, const std::string& appName) override;
  void addModules(Runtime& runtime, const HostOptions& options) override;
  bool pumpEvents() override;
  bool suspended() const override { return events_.suspended(); }
  void idle() override;
  double frameSeconds() override;
  void present() override;
  // Reads the frame just rendered; call it before present().
  bool saveScreenshot(const std::string& path) override;
  Vec2 drawableSize() const override { return surface_.drawableSize(); }

 private:
  void toggleFullscreen();
  std::string timestampedName() const;

  Runtime* runtime_ = nullptr;
  Renderer* renderer_ = nullptr;
  std::string appName_;
  SdlGlSurface surface_;
  SdlEvents events_;
  bool screenshotRequested_ = false;
  Uint64 lastCounter_ = 0;
};

}  // namespace sw

#pragma once
// The offscreen host backend: an EGL pbuffer of the given size through SDL's offscreen video
// driver, no display and no sound device. Frames take the fixed frame time and are drawn
// whole, so screenshots are exact and runs repeat; present waits until the frame is done. Its
// pbuffer keeps its picture across a swap when a read-back at open() shows it does.

#include "host_backend.h"
#include "sdl_events.h"
#include "sdl_gl_surface.h"

namespace sw {

class OffscreenBackend : public HostBackend {
 public:
  RunProfile profile() const override { return {}; }
  bool open(Runtime& runtime, const HostOptions& options, const std::string& appName) override;
  void addModules(Runtime& runtime, const HostOptions& options) override;
  bool pumpEvents() override { return events_.pump(); }
  bool suspended() const override { return events_.suspended(); }
  void idle() override {}
  double frameSeconds() override { return dt_; }
  void present() override;
  bool saveScreenshot(const std::string& path) override;
  Vec2 drawableSize() const override { return surface_.drawableSize(); }

  SDL_Window* window() const { return surface_.window(); }
  // Whether the pbuffer showed, after swaps, what was drawn before them (read back at open()).
  bool keepsPicture() const { return surface_.keepsPicture(); }
  // Handles one event as pumpEvents() does; false when it asks to quit.
  bool handleEvent(const SDL_Event& e) { return events_.handle(e); }

 private:
  Runtime* runtime_ = nullptr;
  double dt_ = 1.0 / 60.0;
  SdlGlSurface surface_;
  SdlEvents events_;
};

}  // namespace sw

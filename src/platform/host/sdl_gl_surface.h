#pragma once
// What the window and offscreen backends share: SDL's video, one window (with SDL's offscreen
// driver, an EGL pbuffer) and its OpenGL ES 3.0 context.

#include <SDL.h>

#include <string>

#include "platform/core/math.h"

namespace sw {

class Log;

class SdlGlSurface {
 public:
  struct Request {
    std::string title;
    // The size asked for; a side under one pixel takes 1280x800's.
    Vec2 size{1280.0f, 800.0f};
    // SDL's offscreen driver: no display, a pbuffer of exactly this size.
    bool offscreen = false;
    bool resizable = false;
    bool fullscreen = false;
    // Multisampling asked for; dropped when the driver refuses it.
    int samples = 0;
    // Presents at the display's rate.
    bool vsync = false;
  };

  SdlGlSurface() = default;
  SdlGlSurface(const SdlGlSurface&) = delete;
  SdlGlSurface& operator=(const SdlGlSurface&) = delete;
  ~SdlGlSurface();

  // False, with one error logged, when the video, the window or the context cannot be made.
  bool open(const Request& request, Log& log);
  SDL_Window* window() const { return window_; }
  Vec2 drawableSize() const;
  void swap() { SDL_GL_SwapWindow(window_); }
  // Whether the screen still shows a frame after its swap, so the next one may redraw only what
  // changed. Offscreen, learnt at open() by reading back what two swaps left; in a window, EGL is
  // asked to keep it (call again when the surface may be new, after a return from the
  // background). False where neither holds.
  bool keepsPicture() const { return keepsPicture_; }
  bool askToKeepPicture();
  // Whether the GL context now draws into another surface than when last asked (Android makes
  // a new one when the app comes back): it must be asked again.
  bool surfaceChanged() const;
  // Reads the frame just rendered (before the swap in a window) into a PNG file.
  bool saveScreenshot(const std::string& path, Log& log) const;

 private:
  SDL_Window* createWindow(const Request& request, Uint32 flags, int samples);
  bool pictureSurvivesSwaps();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  bool offscreen_ = false;
  bool keepsPicture_ = false;
  void* askedSurface_ = nullptr;
};

}  // namespace sw

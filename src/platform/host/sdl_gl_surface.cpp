#include "sdl_gl_surface.h"

#include <GLES3/gl3.h>
#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/core/log.h"
#include "platform/render/frame_capture.h"

namespace sw {

SdlGlSurface::~SdlGlSurface() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Window* SdlGlSurface::createWindow(const Request& r, Uint32 flags, int samples) {
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  const int w = r.size.x >= 1 ? int(r.size.x) : 1280;
  const int h = r.size.y >= 1 ? int(r.size.y) : 800;
  return SDL_CreateWindow(r.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                          flags);
}

bool SdlGlSurface::open(const Request& r, Log& log) {
  // Must be in place before SDL picks a video driver.
  if (r.offscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // The input module turns the mouse into a finger itself; SDL's copies would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.error(std::string("Cannot start SDL video") + (r.offscreen ? " (offscreen driver)" : "") +
              ": " + SDL_GetError() +
              ". For a machine with no display use --offscreen or --headless.");
    return false;
  }
  videoStarted_ = true;
  // The GL driver stays loaded for the life of the process (this reference is never given
  // back): windows made later reuse it, and leak reports can still name Mesa's frames at exit.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    log.error(std::string("Cannot load the OpenGL ES driver: ") + SDL_GetError());
    return false;
  }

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

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (r.resizable) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (r.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = createWindow(r, flags, r.samples);
  if (!window_ && r.samples > 0) window_ = createWindow(r, flags, 0);
  if (!window_) {
    log.error(std::string("Cannot create the window: ") + SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_ && r.samples > 0) {
    // Some drivers refuse multisampling only when the context is made.
    SDL_DestroyWindow(window_);
    window_ = createWindow(r, flags, 0);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
  }
  if (!context_) {
    log.error(std::string("Cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    log.error(std::string("The GL context is not OpenGL ES 3 (got '") +
              (version ? version : "nothing") + "')");
    return false;
  }
  SDL_GL_SetSwapInterval(r.vsync ? 1 : 0);
  offscreen_ = r.offscreen;
  askToKeepPicture();
  return true;
}

bool SdlGlSurface::askToKeepPicture() {
  keepsPicture_ = false;
  if (!window_ || !context_) return false;
  // A pbuffer's swap shows nothing and should change nothing: what it really does is seen.
  if (offscreen_) return keepsPicture_ = pictureSurvivesSwaps();
#ifndef __EMSCRIPTEN__
  const EGLDisplay display = eglGetCurrentDisplay();
  const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  askedSurface_ = surface;
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
  // Refused unless the surface's configuration allows it; the answer is what counts.
  eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
  EGLint behaviour = EGL_NONE;
  keepsPicture_ = eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
                  behaviour == EGL_BUFFER_PRESERVED;
  eglGetError();
#endif
  // A browser's canvas is cleared once shown.
  return keepsPicture_;
}

bool SdlGlSurface::surfaceChanged() const {
#ifndef __EMSCRIPTEN__
  if (!offscreen_ && context_) return eglGetCurrentSurface(EGL_DRAW) != askedSurface_;
#endif
  return false;
}

bool SdlGlSurface::pictureSurvivesSwaps() {
  const Vec2 size = drawableSize();
  const int w = int(size.x), h = int(size.y);
  if (w <= 0 || h <= 0) return false;
  // Two colours, so a screen that happens to hold one is not taken for one that keeps it.
  for (const int shade : {64, 192}) {
    const float v = float(shade) / 255.0f;
    glClearColor(v, 1.0f - v, v, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    swap();
    glFinish();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, h - 1}, std::pair{w / 2, h / 2}}) {
      std::uint8_t rgba[4] = {};
      glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
      if (std::abs(rgba[0] - shade) > 1 || std::abs(rgba[1] - (255 - shade)) > 1) return false;
    }
  }
  return glGetError() == GL_NO_ERROR;
}

Vec2 SdlGlSurface::drawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {float(w), float(h)};
}

bool SdlGlSurface::saveScreenshot(const std::string& path, Log& log) const {
  if (!window_ || !context_) {
    log.error("Cannot save a screenshot: there is no GL context");
    return false;
  }
  const Vec2 size = drawableSize();
  const auto pixels = FrameCapture::readPixels(int(size.x), int(size.y));
  std::string error;
  if (!FrameCapture::writePng(path, int(size.x), int(size.y), pixels, error)) {
    log.error("Cannot save the screenshot: " + error);
    return false;
  }
  return true;
}

}  // namespace sw

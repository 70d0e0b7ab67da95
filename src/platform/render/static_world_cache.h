#pragma once
// An offscreen colour and depth target the size of the screen that keeps the part of the
// picture that does not change while the camera is still. The static world is drawn onto the
// screen as in any frame and copied into the target; later frames copy it back with one blit
// and draw only what moves over it. Drawn on the screen, not into the target, so the picture
// is the very one a frame drawn whole shows (drivers may rasterise offscreen targets with
// other rounding).
//
// Made when first kept, remade at a new size, freed by release(). Works only where a blit can
// copy depth between the screen and a target: a single-sampled default framebuffer whose
// depth format can be matched; elsewhere supported() turns false and every frame is drawn
// whole.

#include <GLES3/gl3.h>

#include <span>

#include "screen_regions.h"

namespace sw {

class StaticWorldCache {
 public:
  StaticWorldCache() = default;
  StaticWorldCache(const StaticWorldCache&) = delete;
  StaticWorldCache& operator=(const StaticWorldCache&) = delete;
  ~StaticWorldCache();

  bool supported() const { return supported_; }
  // Copies the screen's colour and depth into the target, made (or remade) at this size.
  // False, with the GL error in `error` (or GL_NO_ERROR), when it cannot: no longer supported.
  bool keepFromScreen(int width, int height, GLenum& error);
  // Copies the colour, and the depth inside `depthRegions` (where anything is drawn over it
  // with a depth test), back onto the screen. False when the target holds no picture of this
  // size.
  bool copyToScreen(int width, int height, std::span<const PixelRect> depthRegions);
  bool allocated() const { return fbo_ != 0; }
  // Frees the target.
  void release();
  // The context is gone with everything in it: drop the names without deleting them.
  void forget();

 private:
  bool learnScreenFormat();
  bool make(int width, int height);

  bool supported_ = true;
  bool formatKnown_ = false;
  GLenum depthFormat_ = GL_DEPTH24_STENCIL8;
  GLenum depthAttachment_ = GL_DEPTH_STENCIL_ATTACHMENT;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool checked_ = false;  // the first copy into this target was checked for an error
};

}  // namespace sw

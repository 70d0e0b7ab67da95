#pragma once
// An offscreen colour and depth target the size of the screen that keeps the part of the
// picture that does not change while the camera is still. The static world is drawn onto the
// screen as in any frame and copied into the target (a multisampled screen is resolved on the
// way); later frames put its colour back with one full-screen draw and its depth only where
// something is drawn over it, then draw only what moves over it. Drawn on the screen, not into the
// target, so the picture is the very one a frame drawn whole shows (drivers may rasterise offscreen
// targets with other rounding).
//
// Made when first kept, remade at a new size, freed by release(). Needs a screen with a depth
// buffer whose format a texture can match; elsewhere supported() turns false and every frame is
// drawn whole.

#include <GLES3/gl3.h>

#include <span>
#include <string>
#include <vector>

#include "gl_program.h"
#include "screen_regions.h"

namespace sw {

class GlState;
class ProgramCache;

class StaticWorldCache {
 public:
  StaticWorldCache() = default;
  StaticWorldCache(const StaticWorldCache&) = delete;
  StaticWorldCache& operator=(const StaticWorldCache&) = delete;
  ~StaticWorldCache();

  // Builds the program that puts the picture back (its counting build with `counting`),
  // context current; false with the reason.
  bool init(std::string& error, const ProgramCache* cache, bool counting = false);
  bool supported() const { return supported_; }
  // Copies the screen's colour and depth into the target, made (or remade) at this size.
  // False, with the GL error in `error` (or GL_NO_ERROR), when it cannot: no longer supported.
  bool keepFromScreen(int width, int height, GLenum& error);
  // Draws the kept colour over the whole screen, and its depth too inside `depthRegions`, with
  // `fullScreenTriangle` (a vertex array of three corners over -1..1): the depth elsewhere is
  // left as it was, for nothing drawn after reads it there. With `only`, both go back inside
  // those rectangles alone, and nowhere else (a screen that keeps its picture shows the still
  // world elsewhere already). False when the target holds no picture of this size.
  bool restore(int width, int height, GlState& gl, GLuint fullScreenTriangle,
               std::span<const PixelRect> depthRegions,
               const std::vector<PixelRect>* only = nullptr);
  bool allocated() const { return fbo_ != 0; }
  // Frees the target.
  void release();
  // The context is gone with everything in it: drop the names without deleting them.
  void forget();

 private:
  bool learnScreenFormat();
  // Two triangles a rectangle in one draw.
  void drawRects(int width, int height, GlState& gl, const std::vector<PixelRect>& rects);
  bool make(int width, int height);
  void forgetTarget();

  GlProgram restoreProgram_, colorProgram_;
  GLint colorUnit_ = -1, depthUnit_ = -1, colorOnlyUnit_ = -1;
  bool supported_ = true;
  bool formatKnown_ = false;
  // A depth copy needs the screen's own format; the stencil bits come with it when it has them.
  GLenum depthFormat_ = GL_DEPTH24_STENCIL8;
  GLenum depthAttachment_ = GL_DEPTH_STENCIL_ATTACHMENT;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint rectVao_ = 0, rectBuffer_ = 0;
  size_t rectCapacity_ = 0;
  std::vector<Vec2> rectCorners_;
  int width_ = 0, height_ = 0;
  bool checked_ = false;  // the first copy into this target was checked for an error
};

}  // namespace sw

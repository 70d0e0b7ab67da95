#include "static_world_cache.h"

#include "gl_state.h"
#include "shader_sources.h"

namespace sw {

namespace {

// Texture units of the picture: unit 0 is the meshes' and the GUI's.
constexpr GLint kColorUnit = 1, kDepthUnit = 2;

GLuint makeTexture(GLenum format, int width, int height) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
  // Read texel by texel; a depth texture is complete only with nearest filters.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

StaticWorldCache::~StaticWorldCache() {
  release();
  if (rectVao_) glDeleteVertexArrays(1, &rectVao_);
  if (rectBuffer_) glDeleteBuffers(1, &rectBuffer_);
}

bool StaticWorldCache::init(std::string& error, const ProgramCache* cache, bool counting) {
  if (!restoreProgram_.build("still world", shaders::kStillWorldVertex,
                             shaders::kStillWorldFragment, error, cache, counting) ||
      !colorProgram_.build("still world colour", shaders::kStillWorldVertex,
                           shaders::kStillWorldColorFragment, error, cache, counting))
    return false;
  colorUnit_ = restoreProgram_.uniform("uColor");
  depthUnit_ = restoreProgram_.uniform("uDepth");
  colorOnlyUnit_ = colorProgram_.uniform("uColor");
  return true;
}

bool StaticWorldCache::learnScreenFormat() {
  formatKnown_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
#ifdef __EMSCRIPTEN__
  // WebGL refuses the depth queries below on an antialiased canvas (with a warning in the
  // console): there every frame is drawn whole.
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  if (samples > 0) return false;
#endif
  GLint depthBits = 0, stencilBits = 0, depthType = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                        GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
  if (depthBits > 0)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &depthType);
  glGetError();  // a driver that cannot answer leaves the zeros, refused below
  // A blit copies depth only between equal formats (and resolves a multisampled screen).
  if (depthBits == 0) return false;
  const bool stencil = stencilBits > 0;
  depthAttachment_ = stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
  if (depthType == GL_FLOAT)
    depthFormat_ = stencil ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
  else if (depthBits == 24)
    depthFormat_ = stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
  else if (depthBits == 16 && !stencil)
    depthFormat_ = GL_DEPTH_COMPONENT16;
  else
    return false;
  return true;
}

bool StaticWorldCache::make(int width, int height) {
  release();
  glGenFramebuffers(1, &fbo_);
  glActiveTexture(GL_TEXTURE0 + kColorUnit);  // unit 0's binding is the renderer's to know
  // The screen's colour is 8 bits a channel; its alpha is never read back, but a resolve needs
  // the screen's own format.
  color_ = makeTexture(GL_RGBA8, width, height);
  depth_ = makeTexture(depthFormat_, width, height);
  glActiveTexture(GL_TEXTURE0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, depthAttachment_, GL_TEXTURE_2D, depth_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) return false;
  width_ = width;
  height_ = height;
  return true;
}

bool StaticWorldCache::keepFromScreen(int width, int height, GLenum& error) {
  error = GL_NO_ERROR;
  if (supported_ && !formatKnown_) supported_ = learnScreenFormat();
  if (supported_ && !(fbo_ && width_ == width && height_ == height))
    supported_ = make(width, height);
  if (supported_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!checked_) {
      // Only the first copy into a target asks: an answer can cost a wait for the GPU.
      checked_ = true;
      error = glGetError();
      supported_ = error == GL_NO_ERROR;
    }
  }
  if (!supported_) release();
  return supported_;
}

bool StaticWorldCache::restore(int width, int height, GlState& gl, GLuint fullScreenTriangle,
                               std::span<const PixelRect> depthRegions,
                               const std::vector<PixelRect>* only) {
  if (!fbo_ || width_ != width || height_ != height || !restoreProgram_.valid() ||
      !colorProgram_.valid())
    return false;
  gl.bindVertexArray(fullScreenTriangle);
  gl.setBlending(false);
  gl.setCulling(false);
  glActiveTexture(GL_TEXTURE0 + kColorUnit);
  glBindTexture(GL_TEXTURE_2D, color_);
  glActiveTexture(GL_TEXTURE0 + kDepthUnit);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glActiveTexture(GL_TEXTURE0);
  const auto depthToo = [&] {
    gl.useProgram(restoreProgram_.id());
    glUniform1i(colorUnit_, kColorUnit);
    glUniform1i(depthUnit_, kDepthUnit);
    // Depth is written only with the test on: one that always passes.
    gl.setDepthTest(true);
    gl.setDepthWrite(true);
    glDepthFunc(GL_ALWAYS);
  };
  if (only) {
    // Everything this frame draws falls inside: colour and depth in one draw.
    depthToo();
    drawRects(width, height, gl, *only);
    glDepthFunc(GL_LEQUAL);
    return true;
  }
  gl.useProgram(colorProgram_.id());
  glUniform1i(colorOnlyUnit_, kColorUnit);
  gl.setDepthTest(false);
  gl.setDepthWrite(false);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  if (depthRegions.empty()) return true;
  depthToo();
  gl.setScissor(true);
  for (const PixelRect& r : depthRegions) {
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  gl.setScissor(false);
  glDepthFunc(GL_LEQUAL);
  return true;
}

void StaticWorldCache::drawRects(int width, int height, GlState& gl,
                                 const std::vector<PixelRect>& rects) {
  if (rects.empty()) return;
  if (!rectVao_) {
    glGenVertexArrays(1, &rectVao_);
    glGenBuffers(1, &rectBuffer_);
    gl.bindVertexArray(rectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, rectBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  }
  rectCorners_.clear();
  // Edges on pixel boundaries: each rectangle covers exactly its pixels' centres.
  const auto ndc = [&](int x, int y) {
    return Vec2(2.0f * float(x) / float(width) - 1.0f, 2.0f * float(y) / float(height) - 1.0f);
  };
  for (const PixelRect& r : rects) {
    const Vec2 a = ndc(r.x0, r.y0), b = ndc(r.x1, r.y0), c = ndc(r.x0, r.y1), d = ndc(r.x1, r.y1);
    rectCorners_.insert(rectCorners_.end(), {a, b, c, c, b, d});
  }
  gl.bindVertexArray(rectVao_);
  streamVertices(rectBuffer_, rectCorners_.data(), rectCorners_.size() * sizeof(Vec2),
                 rectCapacity_);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(rectCorners_.size()));
}

void StaticWorldCache::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteTextures(1, &depth_);
  forgetTarget();
}

void StaticWorldCache::forgetTarget() {
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  checked_ = false;
}

void StaticWorldCache::forget() {
  forgetTarget();
  rectVao_ = rectBuffer_ = 0;
  rectCapacity_ = 0;
  restoreProgram_.forget();
  colorProgram_.forget();
}

}  // namespace sw

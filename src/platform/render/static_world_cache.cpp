#include "static_world_cache.h"

namespace sw {

StaticWorldCache::~StaticWorldCache() {
  release();
}

bool StaticWorldCache::learnScreenFormat() {
  formatKnown_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint samples = 0, depthBits = 0, stencilBits = 0, depthType = GL_NONE;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  // A blit cannot write into a multisampled screen. (Asked first: WebGL refuses the depth
  // queries below on an antialiased canvas, with a warning in the console.)
  if (samples > 0) return false;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                        GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
  if (depthBits > 0)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &depthType);
  glGetError();  // a driver that cannot answer leaves the zeros, refused below
  // A blit copies depth only between equal formats.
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
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, depthFormat_, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment_, GL_RENDERBUFFER, depth_);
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

bool StaticWorldCache::copyToScreen(int width, int height,
                                    std::span<const PixelRect> depthRegions) {
  if (!fbo_ || width_ != width || height_ != height) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Depth is a screen's worth of copying too: only where something is tested against it.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  for (const PixelRect& r : depthRegions)
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void StaticWorldCache::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  forget();
}

void StaticWorldCache::forget() {
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  checked_ = false;
}

}  // namespace sw

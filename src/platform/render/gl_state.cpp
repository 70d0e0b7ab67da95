/*
 * Filters GL state changes through cached values: each setter returns early when its value is
 * already set, otherwise it records the value, calls GL and adds to the counters. This holds only
 * while the same state is not changed behind the cache; after such a change a reset is needed. The
 * counting mode overrides what callers ask for blending and depth testing.
 */
#include "gl_state.h"

#include <algorithm>

namespace sw {

void streamVertices(GLuint buffer, const void* data, size_t bytes, size_t& capacity) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // Grows to at least double, to avoid growing a little each time: from 100, a need of 120 gives
  // 200 and a need of 500 gives 500.
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

namespace {
void toggle(GLenum cap, bool on) {
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
}
}  // namespace

void GlState::reset() {
  // The names are held in a signed 64-bit type, so -1 cannot equal any GLuint, 0 included.
  program_ = texture_ = sampler_ = vao_ = kUnknown;
  cull_ = blend_ = depthTest_ = depthWrite_ = scissor_ = kUnknown;
}

void GlState::setCounting(FragmentCount counting) {
  counting_ = counting;
  reset();
  // The blend function is not cached, so it is set directly and stays until the next call.
  if (counting == FragmentCount::Off)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFunc(GL_ONE, GL_ONE);
}

void GlState::useProgram(GLuint program) {
  if (program_ == program) return;
  program_ = program;
  glUseProgram(program);
  ++changes_;
  ++programChanges_;
}

void GlState::bindTexture(GLuint texture) {
  if (texture_ == texture) return;
  texture_ = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
  ++changes_;
  ++textureChanges_;
}

void GlState::bindSampler(GLuint sampler) {
  if (sampler_ == sampler) return;
  sampler_ = sampler;
  glBindSampler(0, sampler);
  ++changes_;
}

void GlState::bindVertexArray(GLuint vao) {
  if (vao_ == vao) return;
  vao_ = vao;
  glBindVertexArray(vao);
  ++changes_;
}

void GlState::setCulling(bool on) {
  if (cull_ == int(on)) return;
  cull_ = int(on);
  toggle(GL_CULL_FACE, on);
  ++changes_;
}

void GlState::setBlending(bool on) {
  // Applied before the comparison, so the cache holds what GL has, not what was asked for.
  on = on || counting_ != FragmentCount::Off;
  if (blend_ == int(on)) return;
  blend_ = int(on);
  toggle(GL_BLEND, on);
  ++changes_;
}

void GlState::setDepthTest(bool on) {
  // With the depth test disabled GL writes no depth either, whatever the depth mask says.
  on = on && counting_ != FragmentCount::Rasterised;
  if (depthTest_ == int(on)) return;
  depthTest_ = int(on);
  toggle(GL_DEPTH_TEST, on);
  ++changes_;
}

void GlState::setDepthWrite(bool on) {
  if (depthWrite_ == int(on)) return;
  depthWrite_ = int(on);
  glDepthMask(on ? GL_TRUE : GL_FALSE);
  ++changes_;
}

void GlState::setScissor(bool on) {
  if (scissor_ == int(on)) return;
  scissor_ = int(on);
  toggle(GL_SCISSOR_TEST, on);
  ++changes_;
}

}  // namespace sw

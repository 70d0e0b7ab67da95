#include "gui_painter.h"

#include <algorithm>
#include <cstddef>

#include "gl_state.h"
#include "gpu_cache.h"
#include "platform/gui/draw_list.h"
#include "shader_sources.h"

namespace sw {

GuiPainter::~GuiPainter() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GuiPainter::init(std::string& error, const ProgramCache* cache, bool counting) {
  if (!program_.build("GUI", shaders::kGuiVertex, shaders::kGuiFragment, error, cache, counting))
    return false;
  screenUniform_ = program_.uniform("uScreen");
  textureUniform_ = program_.uniform("uTexture");
  alphaOnlyUniform_ = program_.uniform("uAlphaOnly");
  if (vao_) return true;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = GLsizei(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  vertices_.reserve(6 * 1024);
  runs_.reserve(256);
  return true;
}

void GuiPainter::forget() {
  program_.forget();
  vao_ = buffer_ = 0;
  capacity_ = 0;
}

int GuiPainter::draw(const DrawList& list, Vec2 screen, GpuCache& cache, GlState& gl) {
  if (!program_.valid() || list.commands.empty() || screen.x <= 0 || screen.y <= 0) return 0;
  // Cut every quad to its clip first, so the buffer is filled once.
  vertices_.clear();
  runs_.clear();
  for (const DrawCommand& c : list.commands) {
    const float x0 = std::max(c.rect.x, c.clip.x), y0 = std::max(c.rect.y, c.clip.y);
    const float x1 = std::min(c.rect.x + c.rect.w, c.clip.x + c.clip.w);
    const float y1 = std::min(c.rect.y + c.rect.h, c.clip.y + c.clip.h);
    if (x1 <= x0 || y1 <= y0 || c.rect.w <= 0 || c.rect.h <= 0) continue;
    auto uvAt = [&](float x, float y) {
      const float s = (x - c.rect.x) / c.rect.w, t = (y - c.rect.y) / c.rect.h;
      return Vec2(c.uv0.x + (c.uv1.x - c.uv0.x) * s, c.uv0.y + (c.uv1.y - c.uv0.y) * t);
    };
    const Vertex tl{{x0, y0}, uvAt(x0, y0), c.color}, tr{{x1, y0}, uvAt(x1, y0), c.color};
    const Vertex bl{{x0, y1}, uvAt(x0, y1), c.color}, br{{x1, y1}, uvAt(x1, y1), c.color};
    vertices_.insert(vertices_.end(), {tl, bl, tr, tr, bl, br});
    const GLuint texture = cache.texture(c.texture);
    if (!runs_.empty() && runs_.back().texture == texture)
      runs_.back().end = vertices_.size();
    else
      runs_.push_back({texture, c.texture && !c.texture->alpha.empty(), vertices_.size()});
  }
  if (vertices_.empty()) return 0;

  gl.useProgram(program_.id());
  gl.bindVertexArray(vao_);
  gl.bindSampler(cache.clampSampler());
  gl.setDepthTest(false);
  gl.setDepthWrite(false);
  gl.setCulling(false);
  gl.setBlending(true);
  glUniform2f(screenUniform_, screen.x, screen.y);
  glUniform1i(textureUniform_, 0);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const size_t bytes = vertices_.size() * sizeof(Vertex);
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // Fresh storage each frame (orphaning), so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());

  size_t start = 0;
  bool alphaOnly = false;
  glUniform1i(alphaOnlyUniform_, 0);
  for (const Run& r : runs_) {
    gl.bindTexture(r.texture);
    if (r.alphaOnly != alphaOnly) {
      alphaOnly = r.alphaOnly;
      glUniform1i(alphaOnlyUniform_, alphaOnly ? 1 : 0);
    }
    glDrawArrays(GL_TRIANGLES, GLint(start), GLsizei(r.end - start));
    start = r.end;
  }
  return int(runs_.size());
}

}  // namespace sw

/*
 * Turns a draw list into triangles held in one vertex buffer, then draws them run by run. The
 * first pass of draw cuts the quads to their clips, asks the cache for their textures and groups
 * neighbours into runs. The second sets the GL state, streams the vertices once and issues the
 * draws, whole or once per scissor rectangle. A successful init must come before it, and again
 * after forget, since that drops the programs and buffers.
 */
#include "gui_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "gl_state.h"
#include "gpu_cache.h"
#include "platform/gui/draw_list.h"
#include "shader_sources.h"

namespace sw {

namespace {

// Whether each pixel of a quad shows one texel whole: the picture at its own size, its texels
// on whole pixels (`area` from the top-left, `uv0` and `uv1` at its corners).
bool texelsOnPixels(const Texture& t, const Vec4& area, Vec2 uv0, Vec2 uv1) {
  // The picture's corners in texels. What must be whole is the difference between pixel and texel
  // positions, not the position itself: a picture at x = 10 cut at 10.5 starts at texel 0.5, and
  // 10.5 - 0.5 = 10 still lines up. A scaled or mirrored picture fails the size test.
  const float u0 = uv0.x * float(t.width), v0 = uv0.y * float(t.height);
  const float u1 = uv1.x * float(t.width), v1 = uv1.y * float(t.height);
  const auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
  return near(u1 - u0, area.z) && near(v1 - v0, area.w) &&
         near(area.x - u0, std::round(area.x - u0)) && near(area.y - v0, std::round(area.y - v0));
}

}  // namespace

GuiPainter::~GuiPainter() {
  // After forget both names are 0, so nothing is deleted in a context that did not make them.
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GuiPainter::init(std::string& error, const ProgramCache* cache, bool counting) {
  // The two palette programs share one body and differ in the part put before it. These strings
  // must outlive the loop below, which reads them through c_str pointers.
  const std::string filtered =
                        std::string(shaders::kGuiPaletteFiltered) + shaders::kGuiPaletteFragment,
                    texels = std::string(shaders::kGuiPaletteTexels) + shaders::kGuiPaletteFragment;
  // In the order of Kind, because k indexes the sources, the names and programs_ alike.
  const char* fragments[kKinds] = {shaders::kGuiFragment, filtered.c_str(), texels.c_str()};
  const char* names[kKinds] = {"GUI", "GUI palette", "GUI palette texels"};
  for (int k = 0; k < kKinds; ++k) {
    Program& p = programs_[k];
    if (!p.program.build(names[k], shaders::kGuiVertex, fragments[k], error, cache, counting))
      return false;
    p.screen = p.program.uniform("uScreen");
    p.texture = p.program.uniform("uTexture");
    p.palette = p.program.uniform("uPalette");
    p.alphaOnly = p.program.uniform("uAlphaOnly");
  }
  // A later call only rebuilds the programs; the vertex array and buffer from the first one are
  // kept.
  if (vao_) return true;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // Must be bound before the attribute pointers are set: each pointer records the buffer bound at
  // that moment.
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
  for (Program& p : programs_) p.program.forget();
  vao_ = buffer_ = 0;
  // The size belonged to the storage of the lost buffer; a new one starts with none.
  capacity_ = 0;
}

bool GuiPainter::drawnArea(const DrawCommand& c, Vec4& area) {
  const float x0 = std::max(c.rect.x, c.clip.x), y0 = std::max(c.rect.y, c.clip.y);
  const float x1 = std::min(c.rect.x + c.rect.w, c.clip.x + c.clip.w);
  const float y1 = std::min(c.rect.y + c.rect.h, c.clip.y + c.clip.h);
  // The size test also protects draw, which divides by the rectangle's width and height.
  if (x1 <= x0 || y1 <= y0 || c.rect.w <= 0 || c.rect.h <= 0) return false;
  area = Vec4(x0, y0, x1 - x0, y1 - y0);
  return true;
}

int GuiPainter::draw(const DrawList& list, Vec2 screen, GpuCache& cache, GlState& gl,
                     const std::vector<PixelRect>* only) {
  if (!programs_[kColours].program.valid() || list.commands.empty() || screen.x <= 0 ||
      screen.y <= 0)
    return 0;
  // Cut every quad to its clip first, so the buffer is filled once.
  vertices_.clear();
  runs_.clear();
  for (const DrawCommand& c : list.commands) {
    Vec4 area;
    if (!drawnArea(c, area)) continue;
    const float x0 = area.x, y0 = area.y, x1 = area.x + area.z, y1 = area.y + area.w;
    // Texture coordinates at a point of the uncut quad: with x = 10 and w = 100, a cut at 60 gives
    // s = 0.5, halfway from uv0 to uv1.
    auto uvAt = [&](float x, float y) {
      const float s = (x - c.rect.x) / c.rect.w, t = (y - c.rect.y) / c.rect.h;
      return Vec2(c.uv0.x + (c.uv1.x - c.uv0.x) * s, c.uv0.y + (c.uv1.y - c.uv0.y) * t);
    };
    const Vertex tl{{x0, y0}, uvAt(x0, y0), c.color}, tr{{x1, y0}, uvAt(x1, y0), c.color};
    const Vertex bl{{x0, y1}, uvAt(x0, y1), c.color}, br{{x1, y1}, uvAt(x1, y1), c.color};
    vertices_.insert(vertices_.end(), {tl, bl, tr, tr, bl, br});
    // Asked before the palette, since the upload on first use decides whether there is one.
    // Uploads also bind textures, so they are all done before the drawing below sets its state.
    const GLuint texture = cache.texture(c.texture);
    const GLuint palette = c.texture ? cache.palette(c.texture) : 0;
    const Kind kind = !palette                                         ? kColours
                      : texelsOnPixels(*c.texture, area, tl.uv, br.uv) ? kPaletteTexels
                                                                       : kPalette;
    // Only the last run can grow. Quads blend over earlier ones, so their order must hold:
    // textures A, B, A make three runs.
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().kind == kind) {
      Run& r = runs_.back();
      r.end = vertices_.size();
      r.bounds = Vec4(std::min(r.bounds.x, x0), std::min(r.bounds.y, y0), std::max(r.bounds.z, x1),
                      std::max(r.bounds.w, y1));
    } else {
      runs_.push_back({texture, palette, kind, c.texture && !c.texture->alpha.empty(),
                       vertices_.size(), Vec4(x0, y0, x1, y1)});
    }
  }
  if (vertices_.empty()) return 0;

  // Uniforms stay in a program between draws, but the screen size may have changed, so each
  // program sets them anew.
  for (Program& p : programs_) p.set = false;
  gl.bindVertexArray(vao_);
  gl.bindSampler(cache.clampSampler());
  gl.setDepthTest(false);
  gl.setDepthWrite(false);
  gl.setCulling(false);
  gl.setBlending(true);
  streamVertices(buffer_, vertices_.data(), vertices_.size() * sizeof(Vertex), capacity_);

  size_t start = 0;
  // Matches the 0 that use gives uAlphaOnly on a program's first use in this draw; only runs of
  // kColours change either afterwards.
  bool alphaOnly = false;
  GLuint palette = 0;
  int draws = 0;
  if (only) gl.setScissor(true);
  // A null `only` gives no rectangles and the whole run is drawn; an empty list draws nothing.
  const std::span<const PixelRect> rects =
      only ? std::span<const PixelRect>(*only) : std::span<const PixelRect>();
  for (const Run& r : runs_) {
    use(r.kind, screen, gl);
    gl.bindTexture(r.texture);
    if (r.palette && r.palette != palette) {
      palette = r.palette;
      glActiveTexture(GL_TEXTURE1);  // unit 0's binding is the GL state cache's to know
      glBindTexture(GL_TEXTURE_2D, palette);
      glActiveTexture(GL_TEXTURE0);
    }
    if (r.kind == kColours && r.alphaOnly != alphaOnly) {
      alphaOnly = r.alphaOnly;
      glUniform1i(programs_[kColours].alphaOnly, alphaOnly ? 1 : 0);
    }
    const auto count = GLsizei(r.end - start);
    if (!only) {
      glDrawArrays(GL_TRIANGLES, GLint(start), count);
      ++draws;
    }
    // Cut by scissors, not by other quads: the very same fragments as when drawn whole.
    for (const PixelRect& p : rects) {
      // The rectangles count from the bottom, the bounds from the top. On a screen 720 high, y0 =
      // 0 and y1 = 100 become 620 to 720. Runs that merely touch an edge are skipped.
      const float top = screen.y - float(p.y1), bottom = screen.y - float(p.y0);
      if (r.bounds.x >= float(p.x1) || r.bounds.z <= float(p.x0) || r.bounds.y >= bottom ||
          r.bounds.w <= top)
        continue;
      // Each rectangle draws the whole run again, so rectangles must not overlap: translucent
      // quads would blend twice where they do.
      glScissor(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
      glDrawArrays(GL_TRIANGLES, GLint(start), count);
      ++draws;
    }
    // Moves on even when every rectangle was skipped, as the next run's vertices begin here.
    start = r.end;
  }
  if (only) gl.setScissor(false);
  return draws;
}

void GuiPainter::use(Kind kind, Vec2 screen, GlState& gl) {
  Program& p = programs_[kind];
  gl.useProgram(p.program.id());
  if (p.set) return;
  p.set = true;
  glUniform2f(p.screen, screen.x, screen.y);
  glUniform1i(p.texture, 0);
  glUniform1i(p.palette, 1);
  glUniform1i(p.alphaOnly, 0);
}

}  // namespace sw

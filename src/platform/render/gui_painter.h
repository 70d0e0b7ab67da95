#pragma once
// Draws a GUI draw list: each quad is cut to its clip rectangle on the CPU (texture
// coordinates follow), so quads that share a texture go out in one draw call whatever their
// clips. A quad whose clip rectangle is empty shows nothing.

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "gl_program.h"
#include "platform/core/math.h"
#include "screen_regions.h"

namespace sw {

struct DrawCommand;
struct DrawList;
class GpuCache;
class GlState;

class ProgramCache;

class GuiPainter {
 public:
  GuiPainter() = default;
  GuiPainter(const GuiPainter&) = delete;
  GuiPainter& operator=(const GuiPainter&) = delete;
  ~GuiPainter();

  // Builds the program (from `cache` when it holds it; its counting build with `counting`) and,
  // the first time, the buffers, context current; false with the reason in `error`.
  bool init(std::string& error, const ProgramCache* cache = nullptr, bool counting = false);
  // Draws the list over the framebuffer of `screen` pixels, or only inside `only` (pixels from
  // the bottom-left) when given. Returns the number of draw calls.
  int draw(const DrawList& list, Vec2 screen, GpuCache& cache, GlState& gl,
           const std::vector<PixelRect>* only = nullptr);
  // The part of the screen a command draws on (x, y from the top-left, then width, height),
  // cut to its clip; false when it draws nothing.
  static bool drawnArea(const DrawCommand& c, Vec4& area);
  // The context is gone: forget every name.
  void forget();

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
  };
  // The programs: colours, palette indices filtered, palette indices a texel a pixel.
  enum Kind { kColours, kPalette, kPaletteTexels, kKinds };
  // Consecutive quads with one texture and program.
  struct Run {
    GLuint texture;
    GLuint palette;  // the texture's colours when it holds palette indices, else 0
    Kind kind;
    bool alphaOnly;
    size_t end;
    Vec4 bounds;  // the quads' corners, lowest then highest, from the top-left
  };

  struct Program {
    GlProgram program;
    GLint screen = -1, texture = -1, palette = -1, alphaOnly = -1;
    bool set = false;  // its uniforms are set for this draw
  };
  // Binds the program of a kind, its uniforms set the first time in a draw.
  void use(Kind kind, Vec2 screen, GlState& gl);

  Program programs_[kKinds];
  GLuint vao_ = 0, buffer_ = 0;
  size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace sw

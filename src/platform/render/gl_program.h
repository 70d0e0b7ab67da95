#pragma once
// A linked GLSL ES 3.00 program. Attribute locations are fixed in the sources with layout
// qualifiers, so every program shares the vertex layouts.

#include <GLES3/gl3.h>

#include <string>

namespace sw {

class ProgramCache;

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Compiles and links (or takes the program from `cache`, and keeps it there); false with the
  // compiler's message in `error` (what failed and why). With `counting`, the fragment shader
  // does its own work (discards and depth included) and then writes 1/255 to every channel in
  // place of its colour (no cache): the fragment counts of FragmentCount.
  bool build(const char* name, const char* vertexSource, const char* fragmentSource,
             std::string& error, const ProgramCache* cache = nullptr, bool counting = false);
  // -1 when the program has no such uniform (or it was optimised away).
  GLint uniform(const char* name) const;
  GLuint id() const { return id_; }
  bool valid() const { return id_ != 0; }
  // The context that owned the program is gone: forget the name without deleting it.
  void forget() { id_ = 0; }

 private:
  GLuint id_ = 0;
};

}  // namespace sw

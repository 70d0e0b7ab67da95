/*
 * Builds a GL program from two sources, trying the cache first and compiling only when that yields
 * nothing. A freshly linked program is offered back to the cache. Counting builds rewrite the
 * fragment shader and bypass the cache both ways. The program name is kept only on success, so a
 * failed build leaves the object invalid.
 */
#include "gl_program.h"

#include <vector>

#include "program_cache.h"

namespace sw {

namespace {

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the closing zero. At least one byte is kept, so an empty log
  // reads as an empty string.
  std::vector<char> text(size_t(length > 1 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Every fragment shader here has one `void main()` and writes `fragColor`.
std::string countingSource(const char* source) {
  std::string s(source);
  const std::string main = "void main()";
  // Matched letter for letter: a source that spells it differently comes back unchanged and is not
  // counted.
  const size_t at = s.find(main);
  if (at == std::string::npos) return s;
  s.replace(at, main.size(), "void shadeFragment()");
  // 1/255 is one step of an 8-bit channel, so with additive blending three fragments on a pixel
  // leave 3/255. The sum saturates at 255.
  return s + "\nvoid main() {\n  shadeFragment();\n  fragColor = vec4(1.0 / 255.0);\n}\n";
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error, const ProgramCache* cache, bool counting) {
  if (id_) glDeleteProgram(id_);
  std::string counted;
  if (counting) {
    counted = countingSource(fragmentSource);
    // Points into `counted`, which therefore has to live until the compile below.
    fragmentSource = counted.c_str();
    cache = nullptr;
  }
  id_ = cache ? cache->load(vertexSource, fragmentSource) : 0;
  if (id_) return true;
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  // Skipped when the vertex shader failed, so `error` keeps that first message.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    error = std::string(name) + " " + error;
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + " program does not link: " + infoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  if (cache) cache->store(program, vertexSource, fragmentSource);
  return true;
}

GLint GlProgram::uniform(const char* name) const {
  return id_ ? glGetUniformLocation(id_, name) : -1;
}

}  // namespace sw

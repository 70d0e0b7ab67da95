#include "program_cache.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace sw {

namespace {

std::uint64_t fnv1a(std::uint64_t h, const char* text, size_t size) {
  for (size_t i = 0; i < size; ++i) h = (h ^ std::uint8_t(text[i])) * 1099511628211ull;
  return h;
}

std::string glText(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "";
}

}  // namespace

ProgramCache::ProgramCache(std::string folder) : folder_(std::move(folder)) {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) folder_.clear();
  driver_ = glText(GL_VENDOR) + '\n' + glText(GL_RENDERER) + '\n' + glText(GL_VERSION);
}

std::string ProgramCache::fileFor(const char* vertexSource, const char* fragmentSource) const {
  std::uint64_t h = 14695981039346656037ull;
  h = fnv1a(h, driver_.data(), driver_.size() + 1);
  h = fnv1a(h, vertexSource, std::char_traits<char>::length(vertexSource) + 1);
  h = fnv1a(h, fragmentSource, std::char_traits<char>::length(fragmentSource));
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
  return folder_ + "/" + name;
}

GLuint ProgramCache::load(const char* vertexSource, const char* fragmentSource) const {
  if (folder_.empty()) return 0;
  size_t size = 0;
  void* data = SDL_LoadFile(fileFor(vertexSource, fragmentSource).c_str(), &size);
  if (!data) return 0;
  GLuint program = 0;
  GLenum format = 0;
  if (size > sizeof format) {
    std::memcpy(&format, data, sizeof format);
    program = glCreateProgram();
    glProgramBinary(program, format, static_cast<const char*>(data) + sizeof format,
                    GLsizei(size - sizeof format));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      glDeleteProgram(program);
      program = 0;
    }
  }
  SDL_free(data);
  // A refused binary leaves no error behind for the caller's checks.
  while (glGetError() != GL_NO_ERROR) {
  }
  return program;
}

void ProgramCache::store(GLuint program, const char* vertexSource, const char* fragmentSource) const {
  if (folder_.empty()) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  GLenum format = 0;
  std::vector<char> bytes(sizeof format + size_t(length));
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof format);
  if (written <= 0) return;
  std::memcpy(bytes.data(), &format, sizeof format);
  bytes.resize(sizeof format + size_t(written));
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Written aside and renamed, so a start never reads half a binary.
  const std::string path = fileFor(vertexSource, fragmentSource), temp = path + ".tmp";
  SDL_RWops* file = SDL_RWFromFile(temp.c_str(), "wb");
  if (!file) return;
  const bool ok = SDL_RWwrite(file, bytes.data(), 1, bytes.size()) == bytes.size();
  if (SDL_RWclose(file) == 0 && ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) std::filesystem::remove(temp, ec);
}

}  // namespace sw

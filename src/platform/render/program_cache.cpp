/*
 * Saves linked GL programs to files and restores them. Both directions name the file by a hash of
 * the driver's text and the two sources, so a changed shader or driver looks for another file and
 * simply misses. A file holds the binary's format, then its bytes. Failure costs only the kept
 * copy: loading gives 0, storing gives up, and an empty folder name turns both off.
 */
#include "program_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/asset_file.h"
#include "platform/core/log.h"

namespace sw {

namespace {

// Takes the running hash in h, so successive calls chain into one value over several texts.
std::uint64_t fnv1a(std::uint64_t h, const char* text, size_t size) {
  for (size_t i = 0; i < size; ++i) h = (h ^ std::uint8_t(text[i])) * 1099511628211ull;
  return h;
}

std::string glText(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "";
}

}  // namespace

ProgramCache::ProgramCache(std::string folder, Log* log) : folder_(std::move(folder)), log_(log) {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  // A driver with no binary formats has nothing to keep or take back, so the cache is turned off.
  if (formats <= 0) folder_.clear();
  driver_ = glText(GL_VENDOR) + '\n' + glText(GL_RENDERER) + '\n' + glText(GL_VERSION);
}

std::string ProgramCache::fileFor(const char* vertexSource, const char* fragmentSource) const {
  std::uint64_t h = 14695981039346656037ull;
  // The + 1 hashes the terminating zero as a separator; without it "ab", "c" and "a", "bc" would
  // get the same name.
  h = fnv1a(h, driver_.data(), driver_.size() + 1);
  h = fnv1a(h, vertexSource, std::char_traits<char>::length(vertexSource) + 1);
  h = fnv1a(h, fragmentSource, std::char_traits<char>::length(fragmentSource));
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
  return folder_ + "/" + name;
}

void ProgramCache::warn(const std::string& text) const {
  if (log_) log_->warning(text);
}

GLuint ProgramCache::load(const char* vertexSource, const char* fragmentSource) const {
  if (folder_.empty()) return 0;
  const std::string path = fileFor(vertexSource, fragmentSource);
  std::vector<unsigned char> bytes;
  std::string why;
  const AssetFile::Status status = AssetFile::read(path, AssetFile::kProgramBytes, bytes, why);
  if (status == AssetFile::Status::Refused)
    warn("The compiled program '" + path + "' is not used (" + why + "); it is compiled again");
  if (status != AssetFile::Status::Read) return 0;
  const unsigned char* data = bytes.data();
  const size_t size = bytes.size();
  GLuint program = 0;
  GLenum format = 0;
  // A file no longer than the format itself holds no binary and counts as a miss.
  if (size > sizeof format) {
    std::memcpy(&format, data, sizeof format);
    program = glCreateProgram();
    glProgramBinary(program, format, data + sizeof format, GLsizei(size - sizeof format));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      glDeleteProgram(program);
      program = 0;
    }
  }
  // A refused binary leaves no error behind for the caller's checks.
  while (glGetError() != GL_NO_ERROR) {
  }
  return program;
}

void ProgramCache::store(GLuint program, const char* vertexSource,
                         const char* fragmentSource) const {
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
  // Cuts the buffer to what the driver really wrote, since load passes on everything after the
  // format as the binary.
  bytes.resize(sizeof format + size_t(written));
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Written aside and renamed, so a start never reads half a binary. Whatever holds the
  // temporary name is ours to replace; made anew, it cannot be a pipe (which would block the
  // open) or a link (which would send the bytes elsewhere).
  const std::string path = fileFor(vertexSource, fragmentSource), temp = path + ".tmp";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    // ENOENT here means the folder is not there even after the attempt to make it; that case is
    // passed over without a warning.
    if (errno != ENOENT)
      warn("The compiled program cannot be kept in '" + temp + "': " + std::strerror(errno));
    return;
  }
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    // A write may take only part of the bytes, so the loop goes on from done.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += size_t(n);
  }
  // close stands first so that it runs even after a failed write; some write errors show only
  // here.
  ok = ::close(fd) == 0 && ok;
  if (ok) std::filesystem::rename(temp, path, ec);
  // The message is read before the clean-up below, which overwrites ec.
  if (ok && ec) warn("The compiled program cannot be kept as '" + path + "': " + ec.message());
  if (!ok || ec) std::filesystem::remove(temp, ec);
}

}  // namespace sw

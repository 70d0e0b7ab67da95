/*
 * Opens output files through a non-blocking descriptor, then hands back an ordinary blocking
 * stream. The check beforehand looks only at the path's status and its folder, so it leaves the
 * disk unchanged. Both report failure through their result and put the reason in `error`.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace sw {

std::FILE* OutputFile::open(const std::string& path, std::string& error) {
  // Without O_NONBLOCK a pipe's open waits for a reader; with it, one with none fails at once.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno == ENXIO    ? std::string("it is a pipe that nothing reads")
            : errno == EISDIR ? std::string("it is a folder")
                              : std::string(std::strerror(errno));
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    error = "it is a folder";
    ::close(fd);
    return nullptr;
  }
  // Writes block as usual from here on: a reader is there.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // O_TRUNC has already emptied the file; fdopen does not. On success the stream owns the
  // descriptor, so it is closed here only on failure.
  std::FILE* file = ::fdopen(fd, "w");
  if (!file) {
    error = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

bool OutputFile::check(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    // A pipe is refused here even when it has a reader, though open() would accept it.
    if (S_ISDIR(st.st_mode))
      error = "it is a folder";
    else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
      error = "it is a pipe or a socket";
    else if (::access(path.c_str(), W_OK) != 0)
      error = std::strerror(errno);
    // The result is read from `error`, so the caller must pass it in empty.
    return error.empty();
  }
  fs::path folder = fs::path(path).parent_path();
  // A bare file name has an empty parent path and belongs to the current folder.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = "its folder '" + folder.string() + "' does not exist";
    return false;
  }
  return true;
}

}  // namespace sw

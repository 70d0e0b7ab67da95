/*
 * Reads a whole file into memory under a size cap and sorts the outcome into read, missing or
 * refused with a reason. The file is opened first and judged through its descriptor, so the checks
 * and the read concern the same file even if the path is replaced meanwhile. On Android, relative
 * paths go to the package through SDL instead. staysInside() is a separate test on the path's
 * text, which read() does not call.
 */
#include "asset_file.h"

#include <SDL_rwops.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sw {

namespace {

// Shifts round down: 1536 KiB reads as "1 MiB", and anything under 1024 bytes as "0 KiB".
std::string sizeText(std::size_t bytes) {
  return bytes >= (std::size_t(1) << 20) ? std::to_string(bytes >> 20) + " MiB"
                                         : std::to_string(bytes >> 10) + " KiB";
}

#ifdef __ANDROID__
// Inside the package there are only regular files, reached through SDL.
AssetFile::Status readPackaged(const std::string& path, std::size_t maxBytes,
                               std::vector<unsigned char>& bytes, std::string& why) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return AssetFile::Status::Missing;
  const Sint64 size = SDL_RWsize(file);
  AssetFile::Status status = AssetFile::Status::Read;
  // The sign is tested before the cast, since -1 turned unsigned would pass for an enormous size.
  if (size < 0 || std::uint64_t(size) > maxBytes) {
    why = size < 0 ? "its size cannot be read" : "it is larger than " + sizeText(maxBytes);
    status = AssetFile::Status::Refused;
  } else {
    bytes.resize(std::size_t(size));
    if (size > 0 && SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) {
      why = "it cannot be read";
      status = AssetFile::Status::Refused;
    }
  }
  SDL_RWclose(file);
  return status;
}
#endif

}  // namespace

AssetFile::Status AssetFile::read(const std::string& path, std::size_t maxBytes,
                                  std::vector<unsigned char>& bytes, std::string& why) {
  bytes.clear();
#ifdef __ANDROID__
  if (!path.empty() && path[0] != '/') return readPackaged(path, maxBytes, bytes, why);
#endif
  // O_CLOEXEC keeps the descriptor from leaking into a program started by exec.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means a parent in the path is itself a file, so nothing can exist at the path
    // either.
    if (errno == ENOENT || errno == ENOTDIR) return Status::Missing;
    why = std::string("it cannot be opened (") + std::strerror(errno) + ")";
    return Status::Refused;
  }
  struct stat st {};
  Status status = Status::Read;
  if (::fstat(fd, &st) != 0) {
    why = std::string("it cannot be examined (") + std::strerror(errno) + ")";
    status = Status::Refused;
  } else if (S_ISDIR(st.st_mode)) {
    why = "it is a folder, not a file";
    status = Status::Refused;
  } else if (!S_ISREG(st.st_mode)) {
    why = "it is not a regular file (a pipe, device or socket)";
    status = Status::Refused;
  } else if (std::uint64_t(st.st_size) > maxBytes) {
    why = "it is larger than " + sizeText(maxBytes);
    status = Status::Refused;
  }
  if (status == Status::Read) {
    // One byte past the cap tells a file that grew since fstat.
    bytes.resize(std::size_t(st.st_size) + 1);
    std::size_t got = 0;
    // For an unchanged 100-byte file the buffer is 101: one read brings 100 bytes, the next
    // returns 0 and ends the loop. Short reads simply go round again.
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::string("it cannot be read (") + std::strerror(errno) + ")";
        status = Status::Refused;
        break;
      }
      if (n == 0) break;
      got += std::size_t(n);
      if (got > maxBytes) {
        why = "it is larger than " + sizeText(maxBytes);
        status = Status::Refused;
        break;
      }
      // A full buffer means the file grew. Here its size is at most maxBytes, so the new size is
      // always larger, and stopping at maxBytes + 1 still leaves the one byte that proves the file
      // too large.
      if (got == bytes.size()) bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
    }
    // Cuts off the unused spare room, or leaves nothing of a refused file.
    bytes.resize(status == Status::Read ? got : 0);
  }
  ::close(fd);
  return status;
}

// A NUL is turned away because a C string path would end there, hiding the rest from the system.
// Parts are compared whole, so "a/../b" fails while "a..b" passes.
bool AssetFile::staysInside(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' ||
      relative.find('\\') != std::string_view::npos ||
      relative.find('\0') != std::string_view::npos)
    return false;
  for (std::size_t at = 0; at <= relative.size();) {
    std::size_t end = relative.find('/', at);
    if (end == std::string_view::npos) end = relative.size();
    if (relative.substr(at, end - at) == "..") return false;
    at = end + 1;
  }
  return true;
}

}  // namespace sw

#include "program_folder.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>

#include <vector>
#else
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#endif

namespace sw {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)

// What SDL answers on Linux, without SDL: a run that draws nothing never loads it.
std::string programFolder() {
  std::vector<char> path(256);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (std::size_t(n) < path.size()) {
      const std::string exe(path.data(), std::size_t(n));
      const std::size_t slash = exe.rfind('/');
      return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
    }
    path.resize(path.size() * 2);
  }
}

#else

std::string programFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string folder = base;
  SDL_free(base);
  return folder;
}

#endif

}  // namespace sw

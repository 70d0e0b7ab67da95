/*
 * Copies SDL's base path into a string and frees SDL's own buffer.
 */
#include "program_folder.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

namespace sw {

std::string programFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string folder = base;
  SDL_free(base);
  return folder;
}

}  // namespace sw

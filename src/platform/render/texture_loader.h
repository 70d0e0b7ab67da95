#pragma once
// PNG textures by resource name: <asset folder>/<name>.png, read through SDL_RWops so the same
// code reads from an Android package. Needs no GL: headless runs load the same pixels.

#include <cstddef>
#include <string>

#include "platform/core/resources.h"

namespace sw {

class Log;

// Makes `resources` load textures from PNG files in its asset folder. A file that exists but is
// not a picture is reported on `log` (or SDL's log when null); a missing one by the registry.
void installTextureLoader(Resources& resources, Log* log = nullptr);
// Reads one PNG file; null when it is missing or not a picture (the reason in `error`).
TexturePtr loadPngTexture(const std::string& path, std::string& error);
// Decodes PNG bytes into RGBA; null when they are not a picture.
TexturePtr decodePngTexture(const void* data, std::size_t size, std::string& error);

}  // namespace sw

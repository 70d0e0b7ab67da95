#pragma once
// PNG textures by resource name: <asset folder>/<name>.png, read through SDL_RWops so the same
// code reads from an Android package. Needs no GL.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace sw {

class Log;
class PngPaletteRows;

// What a loaded texture holds.
enum class TexturePixels {
  Decoded,   // every pixel (for drawing); the renderer lets them go once uploaded
  SizeOnly,  // only the size, read from the header; the renderer decodes when it uploads
};

// Makes `resources` load textures from PNG files in its asset folder. A file that exists but is
// not a picture is reported on `log` (or SDL's log when null); a missing one by the registry.
// Each texture remembers its file, so that its pixels can be read again when needed.
void installTextureLoader(Resources& resources, Log* log = nullptr,
                          TexturePixels pixels = TexturePixels::Decoded);
// Reads one PNG file (a regular file only, see AssetFile); null when it is missing, cut short,
// too large or not a picture (the reason in `error`; `missing` tells the first apart).
TexturePtr loadPngTexture(const std::string& path, std::string& error,
                          TexturePixels pixels = TexturePixels::Decoded, bool* missing = nullptr);
// Decodes PNG bytes into RGBA; null when they are not a whole picture within PngLayout's caps.
TexturePtr decodePngTexture(const void* data, std::size_t size, std::string& error,
                            TexturePixels pixels = TexturePixels::Decoded);
// RGBA pixels decoded from a file, in the decoder's own memory (no copy is made of them).
struct DecodedPixels {
  std::unique_ptr<std::uint8_t, void (*)(void*)> rgba{nullptr, nullptr};
  explicit operator bool() const { return rgba != nullptr; }
};
// Reads the file `texture` was loaded from, whole; false when it has none, or the file no
// longer reads as a PNG within PngLayout's caps.
bool readPictureFile(const Texture& texture, std::vector<unsigned char>& bytes);
// Decodes that file's bytes; empty when they are not a picture of the texture's size.
DecodedPixels decodePixels(const std::vector<unsigned char>& bytes, const Texture& texture);
// readPictureFile, then decodePixels.
DecodedPixels decodeFilePixels(const Texture& texture);
// Opens that file's bytes to be taken a few rows at a time; false when they are not a palette
// picture of the texture's size (decodePixels then).
bool openRows(const std::vector<unsigned char>& bytes, const Texture& texture,
              PngPaletteRows& rows);
// Reads the pixels of a texture loaded from a file again (after they were let go); false when
// it has no file or the file no longer reads.
bool reloadPixels(Texture& texture);

}  // namespace sw

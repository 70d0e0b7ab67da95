/*
 * Turns PNG files into Texture objects and can fetch their pixels again later. The callback set on
 * Resources builds a path, loadPngTexture reads that file, and decodePngTexture checks the layout
 * before it decodes or stops at the size. A successful load stores its path in the texture's
 * `source`, which the re-reading functions depend on. These refuse a picture whose size no longer
 * matches the texture's.
 */
#include "texture_loader.h"

#include <SDL.h>
#include <stb_image.h>

#include <climits>
#include <cstring>
#include <vector>

#include "platform/core/asset_file.h"
#include "platform/core/log.h"
#include "png_layout.h"
#include "png_palette_rows.h"

namespace sw {

TexturePtr decodePngTexture(const void* data, std::size_t size, std::string& error,
                            TexturePixels pixels) {
  // stb_image takes the length as an int, so anything over INT_MAX must stop here, ahead of the
  // cast below.
  if (!data || size == 0 || size > size_t(INT_MAX)) {
    error = "empty file";
    return nullptr;
  }
  const auto* bytes = static_cast<const stbi_uc*>(data);
  // Whole and of a sane size before any pixel is decoded, in every kind of run.
  PngLayout layout;
  if (!layout.read(bytes, size, error)) {
    error = "not a readable picture: " + error;
    return nullptr;
  }
  if (pixels == TexturePixels::SizeOnly) {
    auto t = std::make_shared<Texture>();
    t->width = layout.width;
    t->height = layout.height;
    return t;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the buffer is w * h * 4 bytes: 24 for a
  // 2 x 3 picture.
  stbi_uc* decoded = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
  if (!decoded) {
    error = std::string("not a readable picture: ") + stbi_failure_reason();
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->rgba.assign(decoded, decoded + size_t(w) * size_t(h) * 4);
  stbi_image_free(decoded);
  return t;
}

TexturePtr loadPngTexture(const std::string& path, std::string& error, TexturePixels pixels,
                          bool* missing) {
  std::vector<unsigned char> bytes;
  std::string why;
  const AssetFile::Status status = AssetFile::read(path, AssetFile::kPictureBytes, bytes, why);
  if (missing) *missing = status == AssetFile::Status::Missing;
  if (status != AssetFile::Status::Read) {
    error = "cannot read '" + path + "': " + (why.empty() ? "there is no such file" : why);
    return nullptr;
  }
  TexturePtr t = decodePngTexture(bytes.data(), bytes.size(), error, pixels);
  // The decoder's message completes the sentence: "'a.png' is not a readable picture: ...".
  if (!t)
    error = "'" + path + "' is " + error;
  else
    t->source = path;
  return t;
}

// `bytes` may already hold the file when the layout check fails, so callers go by the result, not
// by whether it is empty.
bool readPictureFile(const Texture& texture, std::vector<unsigned char>& bytes) {
  if (texture.source.empty()) return false;
  std::string why;
  PngLayout layout;
  return AssetFile::read(texture.source, AssetFile::kPictureBytes, bytes, why) ==
             AssetFile::Status::Read &&
         layout.read(bytes.data(), bytes.size(), why);
}

DecodedPixels decodePixels(const std::vector<unsigned char>& bytes, const Texture& texture) {
  DecodedPixels out;
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  // The pointer is owned before the size check, so reset() below frees a mismatched picture
  // through stb_image's own function.
  out.rgba = {rgba, stbi_image_free};
  if (rgba && (w != texture.width || h != texture.height)) out.rgba.reset();
  return out;
}

DecodedPixels decodeFilePixels(const Texture& texture) {
  std::vector<unsigned char> bytes;
  if (!readPictureFile(texture, bytes)) return {};
  return decodePixels(bytes, texture);
}

bool openRows(const std::vector<unsigned char>& bytes, const Texture& texture,
              PngPaletteRows& rows) {
  return rows.open(bytes.data(), bytes.size()) && rows.width() == texture.width &&
         rows.height() == texture.height;
}

// On failure the texture keeps whatever `rgba` it had. The copy length comes from the texture's
// size, which decodePixels has already matched against the picture.
bool reloadPixels(Texture& texture) {
  const DecodedPixels again = decodeFilePixels(texture);
  if (!again) return false;
  texture.rgba.assign(again.rgba.get(),
                      again.rgba.get() + size_t(texture.width) * size_t(texture.height) * 4);
  return true;
}

// The callback keeps `r` and `log` as plain pointers, so both must outlive its use. It asks for
// the folder at each load: "art" and "ball" give "art/ball.png", an empty folder just "ball.png".
void installTextureLoader(Resources& resources, Log* log, TexturePixels pixels) {
  Resources* r = &resources;
  resources.setTextureLoader([r, log, pixels](const std::string& name) -> TexturePtr {
    if (name.empty()) return nullptr;
    const std::string& folder = r->assetFolder();
    const std::string path = (folder.empty() ? std::string() : folder + "/") + name + ".png";
    std::string error;
    bool missing = false;
    TexturePtr t = loadPngTexture(path, error, pixels, &missing);
    // A file that is there but broken is worth its own message; a missing one the registry reports.
    if (!t && !missing) {
      if (log)
        log->warning(error);
      else
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", error.c_str());
    }
    return t;
  });
}

}  // namespace sw

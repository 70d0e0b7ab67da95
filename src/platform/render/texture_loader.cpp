#include "texture_loader.h"

#include <SDL.h>
#include <stb_image.h>

#include <climits>
#include <cstring>

#include "platform/core/log.h"

namespace sw {

TexturePtr decodePngTexture(const void* data, std::size_t size, std::string& error,
                            TexturePixels pixels) {
  if (!data || size == 0 || size > size_t(INT_MAX)) {
    error = "empty file";
    return nullptr;
  }
  const auto* bytes = static_cast<const stbi_uc*>(data);
  int w = 0, h = 0, channels = 0;
  if (pixels == TexturePixels::SizeOnly) {
    if (!stbi_info_from_memory(bytes, int(size), &w, &h, &channels) || w <= 0 || h <= 0) {
      error = std::string("not a readable picture: ") + stbi_failure_reason();
      return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    return t;
  }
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

TexturePtr loadPngTexture(const std::string& path, std::string& error, TexturePixels pixels) {
  size_t size = 0;
  void* data = SDL_LoadFile(path.c_str(), &size);
  if (!data) {
    error = "cannot read '" + path + "': " + SDL_GetError();
    return nullptr;
  }
  TexturePtr t = decodePngTexture(data, size, error, pixels);
  SDL_free(data);
  if (!t) error = "'" + path + "' is " + error;
  else t->source = path;
  return t;
}

DecodedPixels decodeFilePixels(const Texture& texture) {
  DecodedPixels out;
  if (texture.source.empty()) return out;
  size_t size = 0;
  void* data = SDL_LoadFile(texture.source.c_str(), &size);
  if (!data) return out;
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = size <= size_t(INT_MAX)
                      ? stbi_load_from_memory(static_cast<const stbi_uc*>(data), int(size), &w, &h, &channels, 4)
                      : nullptr;
  SDL_free(data);
  out.rgba = {rgba, stbi_image_free};
  if (rgba && (w != texture.width || h != texture.height)) out.rgba.reset();
  return out;
}

bool reloadPixels(Texture& texture) {
  const DecodedPixels again = decodeFilePixels(texture);
  if (!again) return false;
  texture.rgba.assign(again.rgba.get(), again.rgba.get() + size_t(texture.width) * size_t(texture.height) * 4);
  return true;
}

void installTextureLoader(Resources& resources, Log* log, TexturePixels pixels) {
  Resources* r = &resources;
  resources.setTextureLoader([r, log, pixels](const std::string& name) -> TexturePtr {
    if (name.empty()) return nullptr;
    const std::string& folder = r->assetFolder();
    const std::string path = (folder.empty() ? std::string() : folder + "/") + name + ".png";
    std::string error;
    TexturePtr t = loadPngTexture(path, error, pixels);
    // A file that is there but broken is worth its own message; a missing one the registry reports.
    SDL_RWops* probe = t ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
    if (probe) {
      SDL_RWclose(probe);
      if (log)
        log->warning(error);
      else
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", error.c_str());
    }
    return t;
  });
}

}  // namespace sw

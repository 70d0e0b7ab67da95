#include "resources.h"

#include "log.h"

namespace sw {

TexturePtr Resources::texture(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  if (missing_.count(name)) return nullptr;
  TexturePtr t = textureLoader_ ? textureLoader_(name) : nullptr;
  if (!t) {
    missing_[name] = true;
    log_.warning("Texture '" + name + "' was not found in the asset folder '" + assetFolder_ +
                 "'; the field stays empty");
    return nullptr;
  }
  t->name = name;
  textures_[name] = t;
  return t;
}

AudioClipPtr Resources::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (missing_.count("clip:" + name)) return nullptr;
  AudioClipPtr c = clipLoader_ ? clipLoader_(name) : nullptr;
  if (!c) {
    missing_["clip:" + name] = true;
    log_.warning("Audio clip '" + name + "' was not found in the asset folder '" + assetFolder_ +
                 "'; the field stays empty");
    return nullptr;
  }
  c->name = name;
  clips_[name] = c;
  return c;
}

void Resources::addTexture(TexturePtr texture) {
  if (texture) textures_[texture->name] = std::move(texture);
}

void Resources::addClip(AudioClipPtr clip) {
  if (clip) clips_[clip->name] = std::move(clip);
}

}  // namespace sw

/*
 * Loads textures and clips by name through the installed loaders and remembers successes and
 * failures, so a failed name is tried and warned about once. Asking for a texture by name stamps
 * it with the current scene count, and releaseUnasked() compares that stamp to drop what the new
 * scene did not ask for. beginScene() therefore has to come before the scene's own asks.
 * queueIndex() turns the asset index into a work list that loadNextQueued() drains one entry per
 * call through the same lookups.
 */
#include "resources.h"

#include <algorithm>
#include <string_view>

#include "asset_file.h"
#include "log.h"

namespace sw {

TexturePtr Resources::texture(const std::string& name) {
  TexturePtr t = heldTexture(name);
  if (t) t->drawableInScene = scene_;
  return t;
}

TexturePtr Resources::heldTexture(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) {
    // Stamped on a cache hit too, or releaseUnasked() could drop a texture the scene asked for.
    it->second->askedInScene = scene_;
    return it->second;
  }
  // Checked after the cache, so a texture added later with addTexture() is found despite an
  // earlier failure.
  if (missing_.count(name)) return nullptr;
  if (!AssetFile::staysInside(name)) {
    missing_[name] = true;
    log_.warning("Texture '" + name + "' is refused: names must lie inside the asset folder");
    return nullptr;
  }
  TexturePtr t = textureLoader_ ? textureLoader_(name) : nullptr;
  if (!t) {
    missing_[name] = true;
    log_.warning("Texture '" + name + "' was not found or not readable in the asset folder '" +
                 assetFolder_ + "'; the field stays empty");
    return nullptr;
  }
  t->name = name;
  t->askedInScene = scene_;
  textures_[name] = t;
  return t;
}

bool Resources::releaseUnasked() {
  const size_t before = textures_.size();
  std::erase_if(textures_, [this](const auto& entry) {
    const TexturePtr& t = entry.second;
    // A count of 1 means only the registry holds it; one with an empty source has no file to load
    // again.
    return t && t->askedInScene != scene_ && !t->source.empty() && t.use_count() == 1;
  });
  return textures_.size() != before;
}

AudioClipPtr Resources::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // The prefix keeps a failed clip from blocking a texture of the same name.
  if (missing_.count("clip:" + name)) return nullptr;
  if (!AssetFile::staysInside(name)) {
    missing_["clip:" + name] = true;
    log_.warning("Audio clip '" + name + "' is refused: names must lie inside the asset folder");
    return nullptr;
  }
  AudioClipPtr c = clipLoader_ ? clipLoader_(name) : nullptr;
  if (!c) {
    missing_["clip:" + name] = true;
    log_.warning("Audio clip '" + name + "' was not found or not readable in the asset folder '" +
                 assetFolder_ + "'; the field stays empty");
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

void Resources::queueIndex() {
  queued_.clear();
  const std::string path = assetFolder_ + "/" + kIndexFile;
  std::vector<unsigned char> bytes;
  std::string why;
  const AssetFile::Status status = AssetFile::read(path, AssetFile::kTextBytes, bytes, why);
  if (status == AssetFile::Status::Refused)
    log_.warning("The asset index '" + path + "' is not read (" + why +
                 "); nothing is loaded ahead");
  if (status != AssetFile::Status::Read) return;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // After a last line without a newline, this becomes size + 1 and the loop ends.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Splits at the last dot, so ui/ball.png is queued as the texture ui/ball.
    const size_t dot = line.rfind('.');
    if (dot == std::string_view::npos) continue;
    const std::string_view ext = line.substr(dot);
    const std::string name(line.substr(0, dot));
    if (ext == ".png") {
      if (!textures_.count(name) && !missing_.count(name)) queued_.push_back({name, true});
    } else if (ext == ".wav" || ext == ".ogg") {
      if (!clips_.count(name) && !missing_.count("clip:" + name)) queued_.push_back({name, false});
    }
  }
  // In the index's order, taken from the back.
  std::reverse(queued_.begin(), queued_.end());
}

TexturePtr Resources::loadNextQueued() {
  if (queued_.empty()) return nullptr;
  const Queued q = std::move(queued_.back());
  queued_.pop_back();
  // Stamped with the running scene, so after the next beginScene() releaseUnasked() may drop it
  // unless it is asked for again.
  if (q.texture) return texture(q.name);
  clip(q.name);
  return nullptr;
}

}  // namespace sw

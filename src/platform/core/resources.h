#pragma once
// Resources by name: textures and audio clips. The registry lives here; loaders that read
// files (PNG, WAV, OGG through SDL_RWops) are installed by the render and audio modules.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sw {

class Log;

// Shared from the registry or its holders; the renderer finds a drawn texture's owner from it.
struct Texture : std::enable_shared_from_this<Texture> {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // empty when only the size is known or the GPU holds them
  // Instead of rgba, one byte a pixel: white with this alpha (a quarter of the memory).
  std::vector<std::uint8_t> alpha;
  std::string source;            // the file the pixels are read from; empty if made in code
  unsigned gpuId = 0;            // owned by the renderer; 0 until uploaded
  unsigned askedInScene = 0;     // the registry's count of scene loads when last asked for by name
  unsigned drawableInScene = 0;  // the same, counting only asks by holders that may draw it
  // Asked for in its scene only by holders that never draw it: a load does not upload it
  // (a draw still would).
  bool heldOnly() const { return askedInScene != drawableInScene; }
};

struct AudioClip {
  std::string name;
  float seconds = 0;
  void* backendData = nullptr;  // the audio backend's decoded chunk
  std::function<void(AudioClip&)> release;
  ~AudioClip() {
    if (release) release(*this);
  }
};

using TexturePtr = std::shared_ptr<Texture>;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class Resources {
 public:
  explicit Resources(Log& log) : log_(log) {}

  using TextureLoader = std::function<TexturePtr(const std::string& name)>;
  using ClipLoader = std::function<AudioClipPtr(const std::string& name)>;
  void setTextureLoader(TextureLoader loader) { textureLoader_ = std::move(loader); }
  void setClipLoader(ClipLoader loader) { clipLoader_ = std::move(loader); }

  // Looked up, loaded on first use; a missing one gives null and writes one warning.
  TexturePtr texture(const std::string& name);
  // The same, for a holder that never draws it (art kept by name only): unless the scene also
  // asks for it with texture(), it stays held only (Texture::heldOnly).
  TexturePtr heldTexture(const std::string& name);
  AudioClipPtr clip(const std::string& name);

  void addTexture(TexturePtr texture);
  void addClip(AudioClipPtr clip);
  // Lets go of a texture no scene needs now: it goes (with its GPU copy) once nothing else
  // holds it, and a later texture(name) reads its file again.
  void release(const std::string& name) { textures_.erase(name); }
  // A scene load begins: what it asks for by name from now on is what it keeps.
  void beginScene() { ++scene_; }
  // Lets go of every texture read from a file that has not been asked for since the scene load
  // began and that nothing else holds (the last scene's art). True when any went.
  bool releaseUnasked();

  // Folder holding the game's assets (generated into the build tree).
  void setAssetFolder(std::string folder) { assetFolder_ = std::move(folder); }
  const std::string& assetFolder() const { return assetFolder_; }

  const std::unordered_map<std::string, TexturePtr>& textures() const { return textures_; }

  // --- loading ahead ---------------------------------------------------------------------
  // The asset folder's list of every file it holds, one path a line relative to the folder
  // (written by the asset build).
  static constexpr const char* kIndexFile = "index.txt";
  // Queues the textures (.png) and clips (.wav, .ogg) of the index that are not loaded yet.
  // No index: nothing is queued.
  void queueIndex();
  bool queueEmpty() const { return queued_.empty(); }
  // Loads the next queued resource; the texture when it was one, else null.
  TexturePtr loadNextQueued();

 private:
  Log& log_;
  std::string assetFolder_;
  TextureLoader textureLoader_;
  ClipLoader clipLoader_;
  std::unordered_map<std::string, TexturePtr> textures_;
  std::unordered_map<std::string, AudioClipPtr> clips_;
  std::unordered_map<std::string, bool> missing_;
  unsigned scene_ = 0;
  struct Queued {
    std::string name;
    bool texture;
  };
  std::vector<Queued> queued_;  // loaded from the back
};

}  // namespace sw

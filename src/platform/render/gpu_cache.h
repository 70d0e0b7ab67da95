#pragma once
// Meshes and textures uploaded to GL, keyed by the object they came from. An upload is freed
// when its mesh or texture is gone (sweep, at scene loads) or with the cache. A texture read
// from a file keeps no pixels in memory: they are decoded for its upload (again after a lost
// context), a few rows at a time when the GUI draws it; the rest are uploaded again from the
// copies kept in memory. Mesh textures get their mipmap levels made on the CPU.

#include <GLES3/gl3.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "mesh.h"
#include "platform/core/resources.h"

namespace sw {

class Log;
class GlState;
class PngPaletteRows;

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

class GpuCache {
 public:
  explicit GpuCache(Log& log);
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;
  ~GpuCache();

  // Creates the fallback texture and samplers; call with the context current. Uploads bind
  // through `gl`, so its cache stays true.
  void init(GlState& gl);
  // The mesh's buffers, uploaded on first use.
  const GpuMesh& mesh(const MeshPtr& mesh);
  // The texture's GL name, uploaded on first use; white for null or unusable pixels (one warning).
  // Only textures drawn on meshes get mipmaps: the GUI draws at pixel size without them.
  GLuint texture(const TexturePtr& texture, bool mipmaps = false);
  GLuint texture(const Texture* texture, bool mipmaps = false);
  GLuint white() const { return white_; }
  // The palette (256 x 1 colours) of a GUI picture uploaded as its indices, 0 for one uploaded
  // as its colours. An 8-bit palette picture without mipmaps (what the asset build ships for
  // the GUI) is kept as one index byte a pixel instead of four bytes of colour.
  GLuint palette(const Texture* texture) const;
  // Samplers: repeating with mipmaps (meshes), clamped without mipmaps (GUI).
  GLuint repeatSampler() const { return repeatSampler_; }
  GLuint clampSampler() const { return clampSampler_; }

  // Frees the uploads whose mesh or texture no longer exists.
  void sweep();
  // The context is gone with everything in it: drop every name without deleting it.
  void forget();
  // Meshes and textures uploaded since the cache was made (again after a lost context too).
  int uploads() const { return uploads_; }
  // Uploads alive now.
  int meshCount() const { return int(meshes_.size()); }
  int textureCount() const { return int(textures_.size()); }
  // What the textures alive now take on the GPU, every level and palette counted.
  std::size_t textureBytes() const { return textureBytes_; }

 private:
  struct MeshEntry {
    std::weak_ptr<const Mesh> owner;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<const Texture> owner;
    bool hasOwner = false;  // false when only a plain pointer was known
    GLuint id = 0;          // 0: the pixels were unusable, white stands in
    GLuint palette = 0;     // the colours of `id`'s indices, when it holds indices
    const void* pixels = nullptr;
    bool mipmaps = false;
    std::size_t bytes = 0;
  };
  GLuint upload(const Texture& texture, TextureEntry& entry, bool mipmaps);
  static void adopt(const Texture& texture, TextureEntry& entry);
  // Level 0 of the bound texture, from a file's rows as indices a strip at a time.
  static void uploadIndicesInStrips(PngPaletteRows& rows);
  void remove(TextureEntry& entry);
  // Levels 1 and below of the bound texture, from its level 0.
  static void uploadMipLevels(const std::uint8_t* rgba, int width, int height);
  void release(MeshEntry& e);

  Log& log_;
  GlState* gl_ = nullptr;
  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::unordered_map<const Texture*, TextureEntry> textures_;
  std::unordered_set<std::string> warned_;
  GpuMesh empty_;
  GLuint white_ = 0;
  GLuint repeatSampler_ = 0;
  GLuint clampSampler_ = 0;
  GLint maxTextureSize_ = 2048;
  int uploads_ = 0;
  std::size_t textureBytes_ = 0;
};

}  // namespace sw

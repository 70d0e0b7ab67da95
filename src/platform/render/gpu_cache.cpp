#include "gpu_cache.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gl_state.h"
#include "mip_levels.h"
#include "platform/core/log.h"
#include "png_palette_rows.h"
#include "texture_loader.h"

namespace sw {

namespace {

const void* pixelData(const Texture& t) {
  return t.alpha.empty() ? static_cast<const void*>(t.rgba.data()) : t.alpha.data();
}

}  // namespace

GpuCache::GpuCache(Log& log) : log_(log) {}

GpuCache::~GpuCache() {
  for (auto& [ptr, e] : meshes_) release(e);
  for (auto& [ptr, e] : textures_) remove(e);
  if (white_) glDeleteTextures(1, &white_);
  if (repeatSampler_) glDeleteSamplers(1, &repeatSampler_);
  if (clampSampler_) glDeleteSamplers(1, &clampSampler_);
}

void GpuCache::init(GlState& gl) {
  gl_ = &gl;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  const unsigned char px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  gl.bindTexture(white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glGenerateMipmap(GL_TEXTURE_2D);
  glGenSamplers(1, &repeatSampler_);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // One mip level a sample: a tenth off the moving-camera frame on a software rasteriser, and
  // no banding shows on the grass or the crowd.
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenSamplers(1, &clampSampler_);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // No mipmaps for the GUI: smaller levels of the font atlas would bleed glyphs into each other.
  glSamplerParameteri(clampSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GpuCache::release(MeshEntry& e) {
  // GL unbinds what is deleted and may hand the name out again: the bind cache must not trust it.
  if (gl_) gl_->reset();
  if (e.gpu.vao) glDeleteVertexArrays(1, &e.gpu.vao);
  if (e.gpu.vertexBuffer) glDeleteBuffers(1, &e.gpu.vertexBuffer);
  if (e.gpu.indexBuffer) glDeleteBuffers(1, &e.gpu.indexBuffer);
  e.gpu = {};
}

const GpuMesh& GpuCache::mesh(const MeshPtr& mesh) {
  if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return empty_;
  auto it = meshes_.find(mesh.get());
  // An expired owner means the address was reused by a new mesh: upload that one instead.
  if (it != meshes_.end() && !it->second.owner.expired()) return it->second.gpu;
  if (it != meshes_.end()) release(it->second);
  MeshEntry& e = meshes_[mesh.get()];
  e.owner = mesh;
  ++uploads_;
  GpuMesh& g = e.gpu;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vertexBuffer);
  glGenBuffers(1, &g.indexBuffer);
  gl_->bindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(MeshVertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  const auto stride = GLsizei(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  g.indexCount = GLsizei(mesh->indices.size());
  return g;
}

GLuint GpuCache::texture(const TexturePtr& texture, bool mipmaps) {
  if (!texture) return white_;
  const GLuint id = this->texture(texture.get(), mipmaps);
  TextureEntry& e = textures_[texture.get()];
  if (!e.hasOwner || e.owner.expired()) {
    e.owner = texture;
    e.hasOwner = true;
  }
  return id;
}

GLuint GpuCache::texture(const Texture* t, bool mipmaps) {
  if (!t) return white_;
  auto it = textures_.find(t);
  if (it != textures_.end()) {
    TextureEntry& e = it->second;
    adopt(*t, e);
    // Same upload only if the texture still carries its name: a new texture at a reused
    // address starts with gpuId 0.
    if (e.id && t->gpuId == e.id) {
      if (!mipmaps || e.mipmaps) return e.id;
      // First drawn by the GUI, now on a mesh: its storage has room for one level, so it is
      // uploaded again with all of them.
    }
    if (!e.id && e.pixels == pixelData(*t)) return white_;
    remove(e);
    if (gl_) gl_->reset();
    e = TextureEntry{};
    return upload(*t, e, mipmaps);
  }
  TextureEntry& e = textures_[t];
  adopt(*t, e);
  return upload(*t, e, mipmaps);
}

void GpuCache::adopt(const Texture& t, TextureEntry& e) {
  // Known by its address (a GUI draw), a shared texture is known by its owner too, so that its
  // upload goes with it; one of a fixed home (the font atlas's) stays until the cache goes.
  if (e.hasOwner && !e.owner.expired()) return;
  if (std::weak_ptr<const Texture> owner = t.weak_from_this(); !owner.expired()) {
    e.owner = std::move(owner);
    e.hasOwner = true;
  }
}

GLuint GpuCache::upload(const Texture& t, TextureEntry& e, bool mipmaps) {
  // A file texture holds no pixels in memory: they are decoded for this upload and go after it,
  // a strip at a time where no mipmap levels are made from them.
  std::vector<unsigned char> file;
  const bool fromFile = t.rgba.empty() && t.alpha.empty() && readPictureFile(t, file);
  PngPaletteRows rows;
  const bool inStrips = fromFile && !mipmaps && openRows(file, t, rows);
  DecodedPixels decoded;
  if (fromFile && !inStrips) decoded = decodePixels(file, t);
  // The file's bytes go before the upload: the rows hold what they need.
  std::vector<unsigned char>().swap(file);
  e.pixels = pixelData(t);
  const bool sized =
      t.width > 0 && t.height > 0 && t.width <= maxTextureSize_ && t.height <= maxTextureSize_;
  const size_t count = sized ? size_t(t.width) * size_t(t.height) : 0;
  const bool alphaOnly = !t.alpha.empty();
  const bool usable =
      alphaOnly ? t.alpha.size() >= count : (inStrips || decoded || t.rgba.size() >= count * 4);
  if (!sized || !usable) {
    if (warned_.insert(t.name).second)
      log_.warning("Texture '" + t.name + "' has no usable pixels (" + std::to_string(t.width) +
                   "x" + std::to_string(t.height) + ", at most " + std::to_string(maxTextureSize_) +
                   " a side); drawn white instead");
    e.id = 0;
    return white_;
  }
  glGenTextures(1, &e.id);
  ++uploads_;
  gl_->bindTexture(e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Storage for every level at once: levels given one by one would each make the driver
  // allocate the texture again.
  const int levels = mipmaps ? int(std::bit_width(unsigned(std::max(t.width, t.height)))) : 1;
  if (alphaOnly) {
    // One byte a pixel in the red channel; the GUI's shader draws it as white with that alpha.
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_R8, t.width, t.height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RED, GL_UNSIGNED_BYTE,
                    t.alpha.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  } else if (inStrips) {
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, t.width, t.height);
    uploadIndicesInStrips(rows);
    glGenTextures(1, &e.palette);
    gl_->bindTexture(e.palette);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 256, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, rows.palette());
  } else {
    const std::uint8_t* rgba = decoded ? decoded.rgba.get() : t.rgba.data();
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, t.width, t.height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) uploadMipLevels(rgba, t.width, t.height);
  }
  e.mipmaps = mipmaps;
  const std::size_t texel = alphaOnly || inStrips ? 1 : 4;
  for (int level = 0, w = t.width, h = t.height; level < levels; ++level) {
    e.bytes += std::size_t(w) * std::size_t(h) * texel;
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  if (e.palette) e.bytes += 256 * 4;
  textureBytes_ += e.bytes;
  // The renderer owns the pixels' life as it owns gpuId; texture objects are never const.
  Texture& texture = const_cast<Texture&>(t);
  texture.gpuId = e.id;
  // A file's pixels can be read again; keeping them would double the memory they take.
  // (Assigning {} would keep the capacity: the pixels' memory must go too.)
  if (!texture.source.empty()) {
    std::vector<std::uint8_t>().swap(texture.rgba);
    e.pixels = nullptr;
  }
  return e.id;
}

void GpuCache::uploadIndicesInStrips(PngPaletteRows& rows) {
  // About 64 KiB a strip.
  const int perStrip = std::max(1, (64 * 1024) / rows.width());
  std::vector<std::uint8_t> strip(size_t(perStrip) * size_t(rows.width()));
  for (int y = 0; rows.rowsLeft() > 0;) {
    const int count = std::min(perStrip, rows.rowsLeft());
    rows.nextIndices(count, strip.data());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, rows.width(), count, GL_RED, GL_UNSIGNED_BYTE,
                    strip.data());
    y += count;
  }
}

void GpuCache::remove(TextureEntry& e) {
  if (e.id) glDeleteTextures(1, &e.id);
  if (e.palette) glDeleteTextures(1, &e.palette);
  e.id = e.palette = 0;
  textureBytes_ -= e.bytes;
  e.bytes = 0;
}

GLuint GpuCache::palette(const Texture* t) const {
  const auto it = textures_.find(t);
  return it == textures_.end() ? 0 : it->second.palette;
}

void GpuCache::uploadMipLevels(const std::uint8_t* rgba, int width, int height) {
  // Two buffers in turn: the second level's size, then the third's, and so on down to 1x1.
  std::vector<std::uint8_t> levels[2];
  levels[0].resize(size_t(std::max(1, width / 2)) * size_t(std::max(1, height / 2)) * 4);
  levels[1].resize(levels[0].size() / 4 + 4);
  const std::uint8_t* above = rgba;
  for (int level = 1; width > 1 || height > 1; ++level) {
    std::uint8_t* below = levels[(level - 1) % 2].data();
    halveRgba(above, width, height, below);
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, below);
    above = below;
  }
}

void GpuCache::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    const TextureEntry& e = it->second;
    // Entries known only by a plain pointer cannot tell; they stay until the cache goes.
    if (e.hasOwner && e.owner.expired()) {
      remove(it->second);
      if (gl_) gl_->reset();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuCache::forget() {
  meshes_.clear();
  textures_.clear();
  textureBytes_ = 0;
  white_ = repeatSampler_ = clampSampler_ = 0;
}

}  // namespace sw

#include <SDL.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "font_atlas.h"
#include "font_ranges.h"
#include "platform/core/asset_file.h"
#include "platform/core/log.h"

namespace sw {

using font_ranges::CodeRange;
using font_ranges::kRanges;

// --- the baked atlas ------------------------------------------------------------------------
// "SWATLAS1", width, height (u32), each face's ascent and line height (f32), the character
// ranges (count, then first and count of each: u32), the glyphs a face (u32), each face's
// glyphs (x0 y0 x1 y1 u0 v0 u1 v1 advance: f32), then the width x height alpha bytes, where a 0
// is followed by how many zeros it stands for (1-255): three quarters of an atlas is empty.
// Little-endian, as every machine the game runs on.

namespace {

constexpr char kBakedMagic[8] = {'S', 'W', 'A', 'T', 'L', 'A', 'S', '1'};
constexpr int kGlyphFloats = 9;
constexpr std::uint32_t kMaxBakedSide = 8192;

int glyphsPerFace() {
  int n = 0;
  for (const CodeRange& r : kRanges) n += r.count;
  return n;
}

void packZeros(const std::vector<unsigned char>& pixels, std::vector<unsigned char>& out) {
  for (size_t i = 0; i < pixels.size();) {
    out.push_back(pixels[i]);
    if (pixels[i++] != 0) continue;
    unsigned char run = 1;
    while (i < pixels.size() && pixels[i] == 0 && run < 255) ++i, ++run;
    out.push_back(run);
  }
}

// False unless the `size` packed bytes hold exactly `count` pixels; they are written to `out`
// when given (which starts as zeros), else only counted. Runs of literal bytes go whole (found
// by memchr): a headless start walks the whole atlas only to count it.
bool unpackZeros(const unsigned char* packed, size_t size, size_t count, unsigned char* out) {
  size_t o = 0;
  const unsigned char* p = packed;
  const unsigned char* const end = packed + size;
  while (p < end) {
    const auto* zero = static_cast<const unsigned char*>(std::memchr(p, 0, size_t(end - p)));
    const size_t literals = size_t((zero ? zero : end) - p);
    if (literals > count - o) return false;
    if (out && literals > 0) std::memcpy(out + o, p, literals);
    o += literals;
    if (!zero) break;
    p = zero + 1;
    if (p == end || *p == 0 || *p > count - o) return false;
    o += *p++;
  }
  return o == count;
}

}  // namespace

bool FontAtlas::save(const std::string& path, std::string& error) const {
  if (!loaded_ || texture_.alpha.size() != size_t(texture_.width) * size_t(texture_.height)) {
    error = "the atlas has no pixels to save";
    return false;
  }
  std::vector<unsigned char> out(kBakedMagic, kBakedMagic + sizeof kBakedMagic);
  const auto put = [&out](const auto value) {
    const auto* b = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), b, b + sizeof value);
  };
  put(std::uint32_t(texture_.width));
  put(std::uint32_t(texture_.height));
  for (const Face& f : faces_) {
    put(f.ascent);
    put(f.lineHeight);
  }
  put(std::uint32_t(std::size(kRanges)));
  for (const CodeRange& r : kRanges) {
    put(std::uint32_t(r.first));
    put(std::uint32_t(r.count));
  }
  put(std::uint32_t(glyphsPerFace()));
  for (const Face& f : faces_)
    for (const Glyph& g : f.glyphs)
      for (float v : {g.x0, g.y0, g.x1, g.y1, g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y, g.advance})
        put(v);
  packZeros(texture_.alpha, out);
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  const bool ok = file && SDL_RWwrite(file, out.data(), 1, out.size()) == out.size();
  if (file && SDL_RWclose(file) != 0 && ok) {
    error = "cannot finish '" + path + "': " + SDL_GetError();
    return false;
  }
  if (!ok) error = "cannot write '" + path + "': " + SDL_GetError();
  return ok;
}

// Every number of the glyph table where a glyph of the bake size can lie: a table of NaNs,
// infinities or huge values would draw nothing (or everything) without a word.
static bool glyphTableSane(const float* metrics, const std::vector<float>& values) {
  constexpr float kReach = 8 * FontAtlas::kBakePixels;
  const auto within = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
  for (int f = 0; f < 2; ++f)
    if (!within(metrics[f * 2], 0.0f, kReach) || !within(metrics[f * 2 + 1], 1.0f, kReach))
      return false;
  for (size_t i = 0; i + kGlyphFloats <= values.size(); i += kGlyphFloats) {
    const float* g = values.data() + i;
    for (int k = 0; k < 4; ++k)
      if (!within(g[k], -kReach, kReach)) return false;
    for (int k = 4; k < 8; ++k)
      if (!within(g[k], 0.0f, 1.0f)) return false;
    if (g[0] > g[2] || g[1] > g[3] || g[4] > g[6] || g[5] > g[7] || !within(g[8], 0.0f, kReach))
      return false;
  }
  return true;
}

bool FontAtlas::readBaked(const std::string& path, bool pixels, std::string& why) {
  static_assert(std::endian::native == std::endian::little, "the baked atlas is little-endian");
  std::vector<unsigned char> file;
  // Missing leaves `why` empty: the fonts are rasterised without a word.
  if (AssetFile::read(path, AssetFile::kAtlasBytes, file, why) != AssetFile::Status::Read)
    return false;
  const size_t size = file.size();
  size_t at = 0;
  const auto read = [&](void* to, size_t bytes) {
    if (size - at < bytes) return false;
    std::memcpy(to, file.data() + at, bytes);
    at += bytes;
    return true;
  };
  std::vector<unsigned char> head(sizeof kBakedMagic + 4 * sizeof(std::uint32_t) +
                                  std::size(kRanges) * 2 * sizeof(std::uint32_t) +
                                  4 * sizeof(float));
  const auto fail = [&](const char* what) {
    why = what;
    return false;
  };
  // Everything fixed by this build's ranges is read at once, then compared.
  if (!read(head.data(), head.size())) return fail("it is cut short");
  if (std::memcmp(head.data(), kBakedMagic, sizeof kBakedMagic) != 0)
    return fail("it is not a baked atlas");
  size_t hat = sizeof kBakedMagic;
  const auto take = [&head, &hat](auto& value) {
    std::memcpy(&value, head.data() + hat, sizeof value);
    hat += sizeof value;
  };
  std::uint32_t width = 0, height = 0, rangeCount = 0, glyphCount = 0;
  take(width);
  take(height);
  float metrics[4];
  for (float& m : metrics) take(m);
  take(rangeCount);
  if (rangeCount != std::size(kRanges)) return fail("it was made for other characters");
  for (const CodeRange& r : kRanges) {
    std::uint32_t first = 0, count = 0;
    take(first);
    take(count);
    if (first != r.first || count != std::uint32_t(r.count))
      return fail("it was made for other characters");
  }
  take(glyphCount);
  if (glyphCount != std::uint32_t(glyphsPerFace())) return fail("it was made for other characters");
  if (width == 0 || height == 0 || width > kMaxBakedSide || height > kMaxBakedSide)
    return fail("its size is out of range");
  const size_t glyphBytes = 2 * size_t(glyphCount) * kGlyphFloats * sizeof(float);
  std::vector<float> values(glyphBytes / sizeof(float));
  if (!read(values.data(), glyphBytes)) return fail("it is cut short");
  if (!glyphTableSane(metrics, values)) return fail("its glyph table holds impossible numbers");
  // Headless keeps no pixels, but a file cut short is damaged there too.
  std::vector<unsigned char> alpha(pixels ? size_t(width) * size_t(height) : 0, 0);
  if (!unpackZeros(file.data() + at, size - at, size_t(width) * size_t(height),
                   pixels ? alpha.data() : nullptr))
    return fail("its pixels do not fill its size");

  const float* v = values.data();
  for (int f = 0; f < 2; ++f) {
    Face& face = faces_[f];
    face.ascent = metrics[f * 2];
    face.lineHeight = metrics[f * 2 + 1];
    face.glyphs.assign(glyphCount, Glyph{});
    for (Glyph& g : face.glyphs) {
      g = {v[0], v[1], v[2], v[3], Vec2(v[4], v[5]), Vec2(v[6], v[7]), v[8]};
      // Headless draws nothing: the places in the atlas stay unset, as rasterise() leaves them.
      if (!pixels) g.uv0 = g.uv1 = Vec2(0.0f);
      v += kGlyphFloats;
    }
  }
  indexFaces();
  texture_.name = kTextureName;
  texture_.width = pixels ? int(width) : 0;
  texture_.height = pixels ? int(height) : 0;
  texture_.rgba.clear();
  texture_.alpha = std::move(alpha);
  texture_.gpuId = 0;
  loaded_ = true;
  return true;
}

bool FontAtlas::load(const std::string& assetFolder, Log& log, bool pixels) {
  problem_.clear();
  if (!assetFolder.empty()) {
    const std::string path = assetFolder + "/" + kBakedFile;
    std::string why;
    if (readBaked(path, pixels, why)) return true;
    if (!why.empty())
      log.warning("The baked font atlas '" + path + "' is not used (" + why +
                  "); the fonts are rasterised instead");
  }
  return rasterise(assetFolder, log, pixels);
}

}  // namespace sw

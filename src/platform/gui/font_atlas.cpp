#include "font_atlas.h"

#include <SDL.h>
#include <stb_truetype.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "platform/core/asset_file.h"
#include "platform/core/log.h"
#include "utf8.h"

namespace sw {

namespace {

struct CodeRange {
  char32_t first;
  int count;
};

// Printable ASCII, Latin-1, Latin Extended-A, dashes, quotes, bullet, ellipsis, euro, arrows,
// and the replacement character for bad UTF-8.
constexpr CodeRange kRanges[] = {
    {0x20, 0x7F - 0x20}, {0xA0, 0x180 - 0xA0}, {0x2010, 0x2028 - 0x2010},
    {0x20AC, 1},         {0x2190, 4},          {0xFFFD, 1},
};

struct FileData {
  std::vector<unsigned char> bytes;
  const void* data = nullptr;
  size_t size = 0;
  std::string path;
  std::string refused;  // why a file that is there was not read
};

// Assets first: the same path works inside an Android package. A file that is there but
// refused (a folder, a pipe, too large) counts as found, and damaged.
bool readFont(const std::string& assetFolder, const char* file, FileData& out) {
  const std::string candidates[] = {
      assetFolder.empty() ? std::string() : assetFolder + "/fonts/" + file,
      std::string("/usr/share/fonts/truetype/dejavu/") + file};
  for (const std::string& path : candidates) {
    if (path.empty()) continue;
    out.path = path;
    const AssetFile::Status status =
        AssetFile::read(path, AssetFile::kFontBytes, out.bytes, out.refused);
    if (status == AssetFile::Status::Missing) continue;
    out.data = out.bytes.data();
    out.size = out.bytes.size();
    return true;
  }
  return false;
}

unsigned be16(const unsigned char* p) { return unsigned(p[0]) << 8 | p[1]; }
std::uint64_t be32(const unsigned char* p) {
  return std::uint64_t(p[0]) << 24 | std::uint64_t(p[1]) << 16 | std::uint64_t(p[2]) << 8 | p[3];
}

// stb_truetype trusts the file's offsets: a truncated or empty file makes it read past the
// end. Every table the directory lists must lie inside the file before stb sees it.
bool checkFont(const FileData& f, std::string& why) {
  const auto* d = static_cast<const unsigned char*>(f.data);
  const std::uint64_t size = f.size;
  if (size < 12) {
    why = "it is " + std::to_string(size) + " bytes long, too short for a font";
    return false;
  }
  if (std::memcmp(d, "ttcf", 4) == 0 && size < 16) {
    why = "its font collection header is cut short";
    return false;
  }
  const int offset = stbtt_GetFontOffsetForIndex(d, 0);
  if (offset < 0 || std::uint64_t(offset) + 12 > size) {
    why = "it is not a TrueType or OpenType font";
    return false;
  }
  const unsigned char* dir = d + offset;
  const std::uint64_t tables = be16(dir + 4);
  if (std::uint64_t(offset) + 12 + tables * 16 > size) {
    why = "its table directory is cut short";
    return false;
  }
  for (std::uint64_t i = 0; i < tables; ++i) {
    const unsigned char* entry = dir + 12 + i * 16;
    if (be32(entry + 8) + be32(entry + 12) > size) {
      why = "its table '" + std::string(reinterpret_cast<const char*>(entry), 4) + "' lies past the end of the file";
      return false;
    }
  }
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, d, offset)) {
    why = "it lacks the tables a font needs";
    return false;
  }
  return true;
}

}  // namespace

bool FontAtlas::rasterise(const std::string& assetFolder, Log& log, bool pixels) {
  problem_.clear();
  FileData regular, bold;
  if (!readFont(assetFolder, "DejaVuSans.ttf", regular)) {
    log.warning("GUI font DejaVuSans.ttf was found neither in '" + assetFolder +
                "/fonts' nor in the system's DejaVu folder; text will not be drawn (install "
                "fonts-dejavu-core or copy the font into the assets)");
    return false;
  }
  const bool haveBold = readFont(assetFolder, "DejaVuSans-Bold.ttf", bold);
  const FileData* files[2] = {&regular, haveBold ? &bold : &regular};
  for (const FileData* f : files) {
    std::string why = f->refused;
    if (why.empty() && checkFont(*f, why)) continue;
    problem_ = "GUI font '" + f->path + "' is damaged: " + why;
    log.error(problem_);
    return false;
  }

  int glyphCount = 0;
  for (const CodeRange& r : kRanges) glyphCount += r.count;
  std::vector<stbtt_packedchar> packed[2];
  std::vector<stbtt_pack_range> ranges[2];
  for (int f = 0; f < 2; ++f) {
    packed[f].resize(size_t(glyphCount));
    int start = 0;
    for (const CodeRange& r : kRanges) {
      stbtt_pack_range pr{};
      pr.font_size = kBakePixels;
      pr.first_unicode_codepoint_in_range = int(r.first);
      pr.num_chars = r.count;
      pr.chardata_for_range = packed[f].data() + start;
      ranges[f].push_back(pr);
      start += r.count;
    }
  }

  // Grow the atlas until both faces fit.
  std::vector<unsigned char> alpha;
  int width = pixels ? 1024 : 0, height = pixels ? 512 : 0;
  bool packedAll = !pixels;
  if (!pixels) {
    // The boxes and advances the packer would give (one sample a pixel, no sub-pixel shift).
    for (int f = 0; f < 2; ++f) {
      const auto* data = static_cast<const unsigned char*>(files[f]->data);
      stbtt_fontinfo info;
      stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0));
      const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
      size_t k = 0;
      for (const CodeRange& r : kRanges)
        for (int i = 0; i < r.count; ++i, ++k) {
          const int glyph = stbtt_FindGlyphIndex(&info, int(r.first) + i);
          int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
          stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
          stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, 0, 0, &x0, &y0, &x1, &y1);
          stbtt_packedchar& c = packed[f][k];
          c = {};
          c.xoff = float(x0);
          c.yoff = float(y0);
          c.xoff2 = float(x1);
          c.yoff2 = float(y1);
          c.xadvance = scale * float(advance);
        }
    }
  }
  for (int attempt = 0; attempt < 4 && !packedAll; ++attempt) {
    alpha.assign(size_t(width) * size_t(height), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), width, height, 0, 2, nullptr)) break;
    packedAll = true;
    for (int f = 0; f < 2; ++f) {
      const auto* data = static_cast<const unsigned char*>(files[f]->data);
      // A glyph that does not fit makes the call fail; the others are still packed.
      if (!stbtt_PackFontRanges(&pc, data, 0, ranges[f].data(), int(ranges[f].size())))
        packedAll = false;
    }
    stbtt_PackEnd(&pc);
    if (!packedAll) {
      if (width == height)
        width *= 2;
      else
        height *= 2;
    }
  }
  if (!packedAll)
    log.warning("The GUI font atlas could not hold every glyph; some characters are missing");

  for (int f = 0; f < 2; ++f) {
    Face& face = faces_[f];
    face.ranges.clear();
    face.glyphs.clear();
    stbtt_fontinfo info;
    const auto* data = static_cast<const unsigned char*>(files[f]->data);
    stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0));
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    face.ascent = float(asc) * scale;
    face.lineHeight = float(asc - desc + gap) * scale;
    for (const stbtt_packedchar& c : packed[f]) {
      Glyph g;
      g.x0 = c.xoff;
      g.y0 = c.yoff;
      g.x1 = c.xoff2;
      g.y1 = c.yoff2;
      if (pixels) {
        g.uv0 = Vec2(float(c.x0) / float(width), float(c.y0) / float(height));
        g.uv1 = Vec2(float(c.x1) / float(width), float(c.y1) / float(height));
      }
      g.advance = c.xadvance;
      face.glyphs.push_back(g);
    }
  }
  indexFaces();

  texture_.name = kTextureName;
  texture_.width = width;
  texture_.height = height;
  texture_.rgba.clear();
  texture_.alpha = std::move(alpha);
  texture_.gpuId = 0;
  loaded_ = true;
  return true;
}

void FontAtlas::indexFaces() {
  for (Face& face : faces_) {
    face.ranges.clear();
    int start = 0;
    for (const CodeRange& r : kRanges) {
      face.ranges.push_back({r.first, r.count, start});
      start += r.count;
    }
    face.fallback = find(face, U'?');
  }
}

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

// False unless `packed` holds exactly `out.size()` pixels.
bool unpackZeros(const std::vector<unsigned char>& packed, std::vector<unsigned char>& out) {
  size_t o = 0;
  for (size_t i = 0; i < packed.size(); ++i) {
    if (packed[i] != 0) {
      if (o == out.size()) return false;
      out[o++] = packed[i];
      continue;
    }
    if (++i == packed.size() || packed[i] == 0 || packed[i] > out.size() - o) return false;
    o += packed[i];  // `out` starts as zeros
  }
  return o == out.size();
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
      for (float v : {g.x0, g.y0, g.x1, g.y1, g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y, g.advance}) put(v);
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
  switch (AssetFile::read(path, AssetFile::kAtlasBytes, file, why)) {
    case AssetFile::Status::Missing:
      return false;
    case AssetFile::Status::Refused:
      return false;  // `why` says what it is
    case AssetFile::Status::Read:
      break;
  }
  const size_t size = file.size();
  size_t at = 0;
  const auto read = [&](void* to, size_t bytes) {
    if (size - at < bytes) return false;
    std::memcpy(to, file.data() + at, bytes);
    at += bytes;
    return true;
  };
  std::vector<unsigned char> head(sizeof kBakedMagic + 4 * sizeof(std::uint32_t) +
                                  std::size(kRanges) * 2 * sizeof(std::uint32_t) + 4 * sizeof(float));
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
    if (first != r.first || count != std::uint32_t(r.count)) return fail("it was made for other characters");
  }
  take(glyphCount);
  if (glyphCount != std::uint32_t(glyphsPerFace())) return fail("it was made for other characters");
  if (width == 0 || height == 0 || width > kMaxBakedSide || height > kMaxBakedSide)
    return fail("its size is out of range");
  const size_t glyphBytes = 2 * size_t(glyphCount) * kGlyphFloats * sizeof(float);
  std::vector<float> values(glyphBytes / sizeof(float));
  if (!read(values.data(), glyphBytes)) return fail("it is cut short");
  if (!glyphTableSane(metrics, values)) return fail("its glyph table holds impossible numbers");
  std::vector<unsigned char> alpha;
  if (pixels) {
    const std::vector<unsigned char> packed(file.begin() + std::ptrdiff_t(at), file.end());
    alpha.assign(size_t(width) * size_t(height), 0);
    if (!unpackZeros(packed, alpha)) return fail("its pixels do not fill its size");
  }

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

const FontAtlas::Glyph* FontAtlas::find(const Face& f, char32_t cp) const {
  for (const Range& r : f.ranges)
    if (cp >= r.first && cp < r.first + char32_t(r.count))
      return &f.glyphs[size_t(r.start) + (cp - r.first)];
  return nullptr;
}

const FontAtlas::Glyph& FontAtlas::glyph(bool bold, char32_t cp) const {
  const Face& f = faces_[bold ? 1 : 0];
  if (const Glyph* g = find(f, cp)) return *g;
  return f.fallback ? *f.fallback : empty_;
}

float FontAtlas::advance(bool bold, std::string_view text) const {
  float w = 0;
  for (size_t i = 0; i < text.size();) w += glyph(bold, decodeUtf8(text, i)).advance;
  return w;
}

}  // namespace sw

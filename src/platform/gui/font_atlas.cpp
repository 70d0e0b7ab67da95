/*
 * Finds the two font files, checks their structure, packs their glyphs into one alpha texture (or
 * only measures them), and answers glyph and width queries from the result. Face 0 is regular and
 * face 1 bold; packing, measuring and lookup all walk kRanges in the same order, which is what
 * ties a character to its place in a face's glyph list. The faces and the texture are written only
 * after both files pass the checks, so a refused font leaves them as they were. Each face's
 * fallback points into its glyph list, so the ranges are indexed once that list is full.
 */
#include "font_atlas.h"

#include <SDL.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "font_ranges.h"
#include "platform/core/asset_file.h"
#include "platform/core/log.h"
#include "utf8.h"

namespace sw {

namespace {

using font_ranges::CodeRange;
using font_ranges::kRanges;

// Empty pixels around each glyph: a filtered sample at a glyph's edge reads no other glyph.
constexpr int kPadding = 2;

// `data` points into `bytes`, so the struct has to outlive every stb_truetype call that reads the
// font.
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
  // Without an asset folder the first candidate is empty and skipped, leaving only the system's
  // folder.
  const std::string candidates[] = {
      assetFolder.empty() ? std::string() : assetFolder + "/fonts/" + file,
      std::string("/usr/share/fonts/truetype/dejavu/") + file};
  for (const std::string& path : candidates) {
    if (path.empty()) continue;
    out.path = path;
    const AssetFile::Status status =
        AssetFile::read(path, AssetFile::kFontBytes, out.bytes, out.refused);
    // Only a missing file moves the search on; a refused one ends it, so the system's copy cannot
    // hide a damaged asset.
    if (status == AssetFile::Status::Missing) continue;
    out.data = out.bytes.data();
    out.size = out.bytes.size();
    return true;
  }
  return false;
}

unsigned be16(const unsigned char* p) {
  return unsigned(p[0]) << 8 | p[1];
}
// Widened to 64 bits so that a table's offset plus its length cannot wrap: 0xFFFFFFF0 + 0x20 gives
// 0x100000010, not 0x10.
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
  // A collection keeps its first font's offset in bytes 12 to 15, which the call below reads.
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
  // The directory is a 12-byte header and 16 bytes a table: 17 tables at offset 0 need 12 + 272 =
  // 284 bytes.
  if (std::uint64_t(offset) + 12 + tables * 16 > size) {
    why = "its table directory is cut short";
    return false;
  }
  for (std::uint64_t i = 0; i < tables; ++i) {
    const unsigned char* entry = dir + 12 + i * 16;
    // Within an entry the tag is at byte 0, the table's offset at 8 and its length at 12.
    if (be32(entry + 8) + be32(entry + 12) > size) {
      why = "its table '" + std::string(reinterpret_cast<const char*>(entry), 4) +
            "' lies past the end of the file";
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
  // Without a bold file the regular one fills both faces, so later code can rely on two. A bold
  // file that is there but damaged still fails the whole call.
  const FileData* files[2] = {&regular, haveBold ? &bold : &regular};
  for (const FileData* f : files) {
    std::string why = f->refused;
    if (why.empty() && checkFont(*f, why)) continue;
    problem_ = "GUI font '" + f->path + "' is damaged: " + why;
    log.error(problem_);
    return false;
  }

  // The ranges hold 95 + 224 + 24 + 1 + 4 + 1 = 349 characters a face.
  int glyphCount = 0;
  for (const CodeRange& r : kRanges) glyphCount += r.count;
  std::vector<stbtt_packedchar> packed[2];
  std::vector<stbtt_pack_range> ranges[2];
  for (int f = 0; f < 2; ++f) {
    // Sized once, before any range takes a pointer into it; growing it later would leave
    // chardata_for_range dangling.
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
  // Measuring alone keeps both sides 0 and counts as packed, so the packing loop and the crop are
  // skipped.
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
  // The sizes tried are 1024 x 512, 1024 x 1024, 2048 x 1024 and 2048 x 2048. Each attempt starts
  // from a zeroed bitmap and packs both faces again, overwriting the places the one before had
  // set.
  for (int attempt = 0; attempt < 4 && !packedAll; ++attempt) {
    alpha.assign(size_t(width) * size_t(height), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), width, height, 0, kPadding, nullptr)) break;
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
  if (pixels) {
    // The packer fills rows from the top: the rows below the lowest glyph and its padding hold
    // nothing and are cut (at the shipped sizes 1024 x 591 instead of 1024 x 1024: 0.4 MB on
    // the GPU, as much in memory).
    int used = 0;
    for (const auto& face : packed)
      for (const stbtt_packedchar& c : face) used = std::max(used, int(c.y1) + kPadding);
    height = std::clamp(used, 1, height);
    // Rows are stored from the top and the width stays the same, so shortening the vector drops
    // just the bottom rows.
    alpha.resize(size_t(width) * size_t(height));
  }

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
    // stb gives the descent as a negative number, so subtracting it adds the depth below the
    // baseline.
    face.lineHeight = float(asc - desc + gap) * scale;
    for (const stbtt_packedchar& c : packed[f]) {
      Glyph g;
      g.x0 = c.xoff;
      g.y0 = c.yoff;
      g.x1 = c.xoff2;
      g.y1 = c.yoff2;
      // Divided by the cropped height, so this has to follow the cut above; coordinates taken from
      // the taller bitmap would point too high in the texture.
      if (pixels) {
        g.uv0 = Vec2(float(c.x0) / float(width), float(c.y0) / float(height));
        g.uv1 = Vec2(float(c.x1) / float(width), float(c.y1) / float(height));
      }
      g.advance = c.xadvance;
      face.glyphs.push_back(g);
    }
  }
  // Has to wait until the glyph lists are complete: a push_back after it could move the glyph that
  // fallback points to.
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

// Gives each range the index of its first glyph by adding up the counts before it: 0, 95, 319,
// 343, 344, 348. The glyph lists must already be filled in that order, as find() returns addresses
// inside them.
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

// U+00E9 lies in the range from 0xA0 that starts at glyph 95, so its index is 95 + (0xE9 - 0xA0) =
// 168. Null means that no range holds the character.
const FontAtlas::Glyph* FontAtlas::find(const Face& f, char32_t cp) const {
  for (const Range& r : f.ranges)
    if (cp >= r.first && cp < r.first + char32_t(r.count))
      return &f.glyphs[size_t(r.start) + (cp - r.first)];
  return nullptr;
}

// Falls back to '?', then to the empty glyph when no font was loaded; that one has no box and no
// advance, so callers need no check.
const FontAtlas::Glyph& FontAtlas::glyph(bool bold, char32_t cp) const {
  const Face& f = faces_[bold ? 1 : 0];
  if (const Glyph* g = find(f, cp)) return *g;
  return f.fallback ? *f.fallback : empty_;
}

float FontAtlas::advance(bool bold, std::string_view text) const {
  float w = 0;
  // decodeUtf8() moves `i` past the character it returns, so the loop has no step of its own.
  for (size_t i = 0; i < text.size();) w += glyph(bold, decodeUtf8(text, i)).advance;
  return w;
}

}  // namespace sw

/*
 * Turns an indexed PNG into rows of palette indices in two stages. Opening gathers the palette and
 * the compressed data, inflates it in one go through stb_image and checks the filter byte of each
 * row. The filters are undone later, row by row, as the caller takes them. A row is decoded from
 * the finished one above it in the same buffer, so rows come once and in order until a file is
 * opened again.
 */
#include "png_palette_rows.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace sw {

namespace {

std::uint32_t be32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c, ties going to
// a, then b. For 10, 20 and 15 the estimate is 15, the distances are 5, 5 and 0, and c is chosen.
std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter in place; `up` is the row above, null for the first. One loop a
// filter: the start decodes a screen-sized picture, and a test per pixel cost most of it.
void unfilter(std::uint8_t filter, std::uint8_t* px, const std::uint8_t* up, std::size_t n) {
  switch (filter) {
    case 1:
      // Starts at 1 because the first pixel's left neighbour counts as zero. A pixel is one byte
      // here, so the neighbour is the byte before.
      for (std::size_t x = 1; x < n; ++x) px[x] = std::uint8_t(px[x] + px[x - 1]);
      break;
    case 2:
      if (up)
        for (std::size_t x = 0; x < n; ++x) px[x] = std::uint8_t(px[x] + up[x]);
      break;
    case 3:
      if (!up) {
        for (std::size_t x = 1; x < n; ++x) px[x] = std::uint8_t(px[x] + px[x - 1] / 2);
        break;
      }
      px[0] = std::uint8_t(px[0] + up[0] / 2);
      // The sum is an int until halved: 200 and 100 give 150, where a byte would wrap to 44 and
      // give 22.
      for (std::size_t x = 1; x < n; ++x) px[x] = std::uint8_t(px[x] + (px[x - 1] + up[x]) / 2);
      break;
    case 4:
      // With no row above, Paeth picks the left neighbour: Sub.
      if (!up) {
        for (std::size_t x = 1; x < n; ++x) px[x] = std::uint8_t(px[x] + px[x - 1]);
        break;
      }
      px[0] = std::uint8_t(px[0] + up[0]);
      for (std::size_t x = 1; x < n; ++x)
        px[x] = std::uint8_t(px[x] + paeth(px[x - 1], up[x], up[x - 1]));
      break;
    default:
      break;
  }
}

}  // namespace

bool PngPaletteRows::open(const unsigned char* png, std::size_t size) {
  rows_.reset();
  width_ = height_ = row_ = 0;
  std::vector<unsigned char> data;
  int paletteSize = 0;
  bool header = false;
  for (int i = 0; i < 256; ++i) {
    std::memset(palette_ + i * 4, 0, 3);
    palette_[i * 4 + 3] = 255;
  }
  // Chunks after the 8-byte signature: length, type, data, checksum.
  for (std::size_t at = 8; at + 12 <= size;) {
    const std::uint32_t length = be32(png + at);
    if (length > size - at - 12) return false;
    const unsigned char* type = png + at + 4;
    const unsigned char* body = png + at + 8;
    if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
      // 8-bit indices, standard compression and filters, not interlaced.
      if (body[8] != 8 || body[9] != 3 || body[10] != 0 || body[11] != 0 || body[12] != 0)
        return false;
      width_ = int(be32(body));
      height_ = int(be32(body + 4));
      header = true;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      if (length % 3 != 0 || length > 256 * 3) return false;
      paletteSize = int(length / 3);
      for (int i = 0; i < paletteSize; ++i) std::memcpy(palette_ + i * 4, body + i * 3, 3);
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      for (std::uint32_t i = 0; i < length && int(i) < paletteSize; ++i)
        palette_[i * 4 + 3] = body[i];
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // The chunks split one zlib stream at arbitrary points, so they are joined before inflating.
      data.insert(data.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + std::size_t(length);
  }
  if (!header || paletteSize == 0 || width_ <= 0 || height_ <= 0 || data.size() > INT_MAX)
    return false;
  // A filter byte precedes the indices of each row: a 4x3 picture inflates to (4 + 1) * 3 = 15
  // bytes.
  const long long expected = (long long)(width_ + 1) * height_;
  if (expected > INT_MAX) return false;
  int inflated = 0;
  rows_ = {reinterpret_cast<std::uint8_t*>(stbi_zlib_decode_malloc_guesssize_headerflag(
               reinterpret_cast<const char*>(data.data()), int(data.size()), int(expected),
               &inflated, 1)),
           std::free};
  bool whole = rows_ && inflated == expected;
  // With these bytes checked, the only filter that reaches the default case of unfilter is 0,
  // whose rows are stored as they are.
  for (int y = 0; whole && y < height_; ++y)
    whole = rows_.get()[std::size_t(y) * std::size_t(width_ + 1)] <= 4;
  if (!whole) {
    rows_.reset();
    width_ = height_ = 0;
  }
  return whole;
}

const std::uint8_t* PngPaletteRows::unfilterRow() {
  const auto stride = std::size_t(width_) + 1;
  // Steps past the filter byte, which px[-1] then reads back.
  std::uint8_t* px = rows_.get() + std::size_t(row_) * stride + 1;
  // The row above, already unfiltered (none above the first: zeros).
  unfilter(px[-1], px, row_ > 0 ? px - stride : nullptr, std::size_t(width_));
  ++row_;
  return px;
}

void PngPaletteRows::nextIndices(int count, std::uint8_t* out) {
  for (int end = row_ + count; row_ < end && row_ < height_;) {
    std::memcpy(out, unfilterRow(), std::size_t(width_));
    out += std::size_t(width_);
  }
}

}  // namespace sw

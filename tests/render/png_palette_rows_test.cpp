// Palette PNGs taken a few rows at a time must give exactly the pixels stb_image decodes whole.
#include "platform/render/png_palette_rows.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// stb_image_write's deflate, built with its implementation but declared only there.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int size, int* outSize,
                                             int quality);

namespace {

namespace fs = std::filesystem;

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back((unsigned char)(v >> s));
}

// A chunk with a zero checksum: neither reader checks it.
void chunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& d) {
  put32(png, std::uint32_t(d.size()));
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), d.begin(), d.end());
  put32(png, 0);
}

struct Picture {
  int width, height;
  std::vector<unsigned char> indices;  // a byte a pixel
  std::vector<unsigned char> palette;  // RGB a colour
  std::vector<unsigned char> alphas;   // tRNS, may be shorter than the palette
  unsigned char bitDepth = 8, colourType = 3, interlace = 0;
};

// Row y is filtered with filter y % 5, so every filter meets rows above and beside it.
std::vector<unsigned char> encode(const Picture& p, bool withIdat = true) {
  std::vector<unsigned char> filtered;
  for (int y = 0; y < p.height; ++y) {
    const int f = y % 5;
    filtered.push_back((unsigned char)f);
    for (int x = 0; x < p.width; ++x) {
      const auto at = [&](int xx, int yy) -> int {
        return xx < 0 || yy < 0 ? 0 : p.indices[size_t(yy) * size_t(p.width) + size_t(xx)];
      };
      const int v = at(x, y), a = at(x - 1, y), b = at(x, y - 1), c = at(x - 1, y - 1);
      const int pp = a + b - c, pa = std::abs(pp - a), pb = std::abs(pp - b), pc = std::abs(pp - c);
      const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const int predictor[5] = {0, a, b, (a + b) / 2, paeth};
      filtered.push_back((unsigned char)(v - predictor[f]));
    }
  }
  int zlen = 0;
  unsigned char* z = stbi_zlib_compress(filtered.data(), int(filtered.size()), &zlen, 8);
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  put32(header, std::uint32_t(p.width));
  put32(header, std::uint32_t(p.height));
  header.insert(header.end(), {p.bitDepth, p.colourType, 0, 0, p.interlace});
  chunk(png, "IHDR", header);
  chunk(png, "PLTE", p.palette);
  if (!p.alphas.empty()) chunk(png, "tRNS", p.alphas);
  // The data split over two chunks, as encoders do.
  const int half = zlen / 2;
  if (withIdat) {
    chunk(png, "IDAT", std::vector<unsigned char>(z, z + half));
    chunk(png, "IDAT", std::vector<unsigned char>(z + half, z + zlen));
  }
  chunk(png, "IEND", {});
  std::free(z);
  return png;
}

std::vector<unsigned char> byStb(const std::vector<unsigned char>& png, int& w, int& h) {
  int n = 0;
  unsigned char* rgba = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
  std::vector<unsigned char> out;
  if (rgba) out.assign(rgba, rgba + size_t(w) * size_t(h) * 4);
  stbi_image_free(rgba);
  return out;
}

// Taken in strips of `strip` rows.
std::vector<unsigned char> byRows(sw::PngPaletteRows& rows, int strip) {
  std::vector<unsigned char> out(size_t(rows.width()) * size_t(rows.height()) * 4);
  for (size_t at = 0; rows.rowsLeft() > 0;) {
    const int count = std::min(strip, rows.rowsLeft());
    rows.next(count, out.data() + at);
    at += size_t(count) * size_t(rows.width()) * 4;
  }
  return out;
}

Picture sample(int width, int height, int colours) {
  Picture p{width, height, {}, {}, {}};
  for (int i = 0; i < colours; ++i)
    p.palette.insert(p.palette.end(), {(unsigned char)(i * 37), (unsigned char)(255 - i * 11),
                                       (unsigned char)(i * i)});
  // Half the colours with an alpha of their own, the rest opaque (tRNS ends early).
  for (int i = 0; i < colours / 2; ++i) p.alphas.push_back((unsigned char)(i * 5));
  unsigned seed = 7;
  for (int i = 0; i < width * height; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Runs of one colour and jumps, so filters see both small and large differences.
    p.indices.push_back(
        (unsigned char)((seed >> 16) % 4 == 0 ? (seed >> 8) % colours : (i / 3) % colours));
  }
  return p;
}

TEST(PngPaletteRows, GivesStbsPixelsForEveryFilterAndStrip) {
  for (const auto& [w, h, colours] : {std::tuple{1, 1, 1}, {7, 11, 5}, {64, 33, 256}, {3, 40, 17}})
    for (int strip : {1, 4, 1000}) {
      const std::vector<unsigned char> png = encode(sample(w, h, colours));
      int sw = 0, sh = 0;
      const std::vector<unsigned char> expected = byStb(png, sw, sh);
      ASSERT_FALSE(expected.empty()) << stbi_failure_reason();
      sw::PngPaletteRows rows;
      ASSERT_TRUE(rows.open(png.data(), png.size())) << w << "x" << h;
      EXPECT_EQ(rows.width(), sw);
      EXPECT_EQ(rows.height(), sh);
      EXPECT_EQ(byRows(rows, strip), expected) << w << "x" << h << " in strips of " << strip;
    }
}

TEST(PngPaletteRows, IndexPastThePaletteIsOpaqueBlack) {
  Picture p = sample(4, 2, 3);
  p.alphas.clear();
  p.indices[5] = 200;
  const std::vector<unsigned char> png = encode(p);
  sw::PngPaletteRows rows;
  ASSERT_TRUE(rows.open(png.data(), png.size()));
  const std::vector<unsigned char> rgba = byRows(rows, 2);
  EXPECT_EQ(std::vector<unsigned char>(rgba.begin() + 20, rgba.begin() + 24),
            (std::vector<unsigned char>{0, 0, 0, 255}));
}

TEST(PngPaletteRows, LeavesOtherPicturesToTheWholeDecoder) {
  struct Case {
    const char* what;
    Picture picture;
    bool withIdat = true;
  };
  Picture fourBit = sample(8, 4, 16), interlaced = sample(8, 4, 16), rgb = sample(8, 4, 16);
  fourBit.bitDepth = 4;
  interlaced.interlace = 1;
  rgb.colourType = 2;
  for (const Case& c : {Case{"4-bit indices", fourBit}, Case{"interlaced", interlaced},
                        Case{"RGB", rgb}, Case{"no data", sample(8, 4, 16), false}}) {
    const std::vector<unsigned char> png = encode(c.picture, c.withIdat);
    sw::PngPaletteRows rows;
    EXPECT_FALSE(rows.open(png.data(), png.size())) << c.what;
  }
  // Rows that inflate short, and a filter type past the five there are.
  Picture damaged = sample(8, 4, 16);
  std::vector<unsigned char> png = encode(damaged);
  std::vector<unsigned char> shortRows = encode(sample(8, 3, 16));
  shortRows[16 + 4 + 3] = 4;  // claims four rows, holds three
  sw::PngPaletteRows rows;
  EXPECT_FALSE(rows.open(shortRows.data(), shortRows.size()));
  // A PNG with every row filtered "5" and nothing else changed.
  std::vector<unsigned char> filtered;
  for (int y = 0; y < 4; ++y) {
    filtered.push_back(5);
    filtered.insert(filtered.end(), 8, 1);
  }
  int zlen = 0;
  unsigned char* z = stbi_zlib_compress(filtered.data(), int(filtered.size()), &zlen, 8);
  std::vector<unsigned char> bad(png.begin(), png.begin() + 8 + 25);  // signature and IHDR
  chunk(bad, "PLTE", damaged.palette);
  chunk(bad, "IDAT", std::vector<unsigned char>(z, z + zlen));
  chunk(bad, "IEND", {});
  std::free(z);
  EXPECT_FALSE(rows.open(bad.data(), bad.size()));
}

TEST(PngPaletteRows, GivesStbsPixelsForEveryShippedPicture) {
  int checked = 0;
  for (const auto& e : fs::recursive_directory_iterator(SWERVE_ASSET_DIR)) {
    if (e.path().extension() != ".png") continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::vector<unsigned char> png{std::istreambuf_iterator<char>(in), {}};
    int w = 0, h = 0;
    const std::vector<unsigned char> expected = byStb(png, w, h);
    sw::PngPaletteRows rows;
    // The asset build ships every picture with a palette.
    ASSERT_TRUE(rows.open(png.data(), png.size())) << e.path();
    EXPECT_TRUE(byRows(rows, 16) == expected) << e.path();
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

}  // namespace

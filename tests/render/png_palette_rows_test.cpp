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

#include "palette_png.h"

namespace {

namespace fs = std::filesystem;
using namespace swtest;

// Checks PngPaletteRows against stb_image. A PNG, built in memory by encode or read from the
// shipped assets, is decoded whole by byStb and again by byIndices, which pulls strips of indices
// and colours them through the reader's palette; the two RGBA buffers must match byte for byte.
// Pictures the strip reader does not take must be refused by open, before a row is asked for. An
// empty buffer from byStb means that stb could not decode the picture.
std::vector<unsigned char> byStb(const std::vector<unsigned char>& png, int& w, int& h) {
  int n = 0;
  unsigned char* rgba = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
  std::vector<unsigned char> out;
  if (rgba) out.assign(rgba, rgba + size_t(w) * size_t(h) * 4);
  stbi_image_free(rgba);
  return out;
}

// Taken as indices in strips of `strip` rows and coloured through the palette.
std::vector<unsigned char> byIndices(sw::PngPaletteRows& rows, int strip) {
  std::vector<unsigned char> indices(size_t(rows.width()) * size_t(rows.height()));
  // Runs until no rows are left, so the last strip may be shorter: 33 rows in strips of 4 give
  // eight full strips and one row, and a strip of 1000 takes them all at once.
  for (size_t at = 0; rows.rowsLeft() > 0;) {
    const int count = std::min(strip, rows.rowsLeft());
    rows.nextIndices(count, indices.data() + at);
    // Indices are a byte a pixel with no padding between rows, so the next strip starts count *
    // width bytes on.
    at += size_t(count) * size_t(rows.width());
  }
  std::vector<unsigned char> out;
  // The palette is read as four bytes a colour, alpha included. An index past the PLTE colours is
  // looked up too, so the table must reach as far as the picture's largest index.
  for (unsigned char i : indices)
    out.insert(out.end(), rows.palette() + size_t(i) * 4, rows.palette() + size_t(i) * 4 + 4);
  return out;
}

Picture sample(int width, int height, int colours) {
  Picture p{width, height, {}, {}, {}};
  // Values wrap to a byte: colour 7 has red 7 * 37 = 259, stored as 3.
  for (int i = 0; i < colours; ++i)
    p.palette.insert(p.palette.end(), {(unsigned char)(i * 37), (unsigned char)(255 - i * 11),
                                       (unsigned char)(i * i)});
  // Half the colours with an alpha of their own, the rest opaque (tRNS ends early).
  for (int i = 0; i < colours / 2; ++i) p.alphas.push_back((unsigned char)(i * 5));
  // A fixed seed and unsigned wrap-around give the same picture on every run.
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
  // The 1x1 picture has one colour, so 1 / 2 = 0 alphas and no tRNS chunk; the others have more
  // than five rows and so meet all five filters.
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
      EXPECT_EQ(byIndices(rows, strip), expected) << w << "x" << h << " in strips of " << strip;
    }
}

TEST(PngPaletteRows, IndexPastThePaletteIsOpaqueBlack) {
  Picture p = sample(4, 2, 3);
  p.alphas.clear();
  // Pixel 5 of a picture 4 wide is x 1, y 1, and index 200 lies past its three colours. Its RGBA
  // starts at byte 5 * 4 = 20, where the check below reads.
  p.indices[5] = 200;
  const std::vector<unsigned char> png = encode(p);
  sw::PngPaletteRows rows;
  ASSERT_TRUE(rows.open(png.data(), png.size()));
  const std::vector<unsigned char> rgba = byIndices(rows, 2);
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
  // encode copies these fields into IHDR and nowhere else; the rows stay a byte a pixel.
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
  // The signature (8), chunk length (4) and type (4) put the width at byte 16 and the height at
  // 20. The height is big-endian, so its low byte is 16 + 4 + 3 = 23.
  shortRows[16 + 4 + 3] = 4;  // claims four rows, holds three
  sw::PngPaletteRows rows;
  EXPECT_FALSE(rows.open(shortRows.data(), shortRows.size()));
  // A PNG with every row filtered "5" and nothing else changed.
  std::vector<unsigned char> filtered;
  // Four rows of one filter byte and eight indices make 36 bytes, the right size for 8x4, so the
  // filter type is all that can be refused.
  for (int y = 0; y < 4; ++y) {
    filtered.push_back(5);
    filtered.insert(filtered.end(), 8, 1);
  }
  int zlen = 0;
  unsigned char* z = stbi_zlib_compress(filtered.data(), int(filtered.size()), &zlen, 8);
  // IHDR takes 25 bytes: length 4, type 4, data 13 and checksum 4.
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
    EXPECT_TRUE(byIndices(rows, 16) == expected) << e.path();
    ++checked;
  }
  // Without this a wrong or empty asset folder would pass with nothing compared.
  EXPECT_GT(checked, 50);
}

}  // namespace

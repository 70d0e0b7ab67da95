// The baked font atlas: read back exactly as saved, and a damaged or stale file is never
// trusted: the fonts are rasterised instead, with one warning.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "../support/font_atlas_match.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<char>;

struct BakedAtlas : testing::Test {
  fs::path folder = fs::temp_directory_path() / ("swerve-baked-" + std::to_string(::getpid()));
  fs::path file = folder / sw::FontAtlas::kBakedFile;
  sw::Trace trace;
  sw::Log log{trace};
  sw::FontAtlas rasterised;  // from the system's fonts: the folder holds none
  Bytes saved;

  void SetUp() override {
    log.setEcho(false);
    trace.captureInMemory(true);
    fs::remove_all(folder);
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(rasterised.rasterise(folder.string(), log));
    std::string error;
    ASSERT_TRUE(rasterised.save(file.string(), error)) << error;
    std::ifstream in(file, std::ios::binary);
    saved.assign(std::istreambuf_iterator<char>(in), {});
  }
  void TearDown() override { fs::remove_all(folder); }

  void write(const Bytes& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
  }
  int warnings() const {
    int n = 0;
    for (const auto& r : trace.records())
      n += r.value("text", "").find("baked font atlas") != std::string::npos;
    return n;
  }
};

TEST_F(BakedAtlas, ReadsBackWhatWasSaved) {
  // Nearly half of an atlas is the empty space around and between glyphs: the zeros are
  // packed.
  EXPECT_LT(saved.size(), rasterised.texture().alpha.size() * 2 / 3);
  sw::FontAtlas read;
  ASSERT_TRUE(read.load(folder.string(), log));
  EXPECT_TRUE(sameAtlas(read, rasterised));
  EXPECT_EQ(warnings(), 0);
  // The GPU can take it: one alpha byte a pixel, no RGBA copy.
  EXPECT_TRUE(read.texture().rgba.empty());
  EXPECT_EQ(read.texture().name, sw::FontAtlas::kTextureName);
}

TEST_F(BakedAtlas, ADamagedOrStaleFileIsRasterisedInstead) {
  // Offsets into the file: the width, the range count, the first range, the packed pixels.
  constexpr size_t kWidthAt = 8, kRangeCountAt = 8 + 4 + 4 + 16, kFirstRangeAt = kRangeCountAt + 4;
  constexpr size_t kRanges = 6, kGlyphs = (0x7F - 0x20) + (0x180 - 0xA0) + (0x2028 - 0x2010) + 6;
  constexpr size_t pixelsAt = kFirstRangeAt + kRanges * 8 + 4 + 2 * kGlyphs * 9 * 4;
  constexpr size_t kMetricsAt = 16, kGlyphsAt = kFirstRangeAt + kRanges * 8 + 4;
  const auto setU32 = [](Bytes& b, size_t at, std::uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
  };
  const auto setF32 = [](Bytes& b, size_t at, float v) { std::memcpy(b.data() + at, &v, 4); };
  const float nan = std::numeric_limits<float>::quiet_NaN(),
              inf = std::numeric_limits<float>::infinity();
  // The k-th number of glyph g (x0 y0 x1 y1 u0 v0 u1 v1 advance).
  const auto glyphAt = [&](size_t g, size_t k) { return kGlyphsAt + (g * 9 + k) * 4; };
  const struct {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"cut in the header", [](Bytes& b) { b.resize(20); }},
      {"cut in the glyphs", [&](Bytes& b) { b.resize(pixelsAt - 10); }},
      {"cut in the pixels", [](Bytes& b) { b.resize(b.size() - 100); }},
      {"no pixels at all", [&](Bytes& b) { b.resize(pixelsAt); }},
      {"bytes after the pixels", [](Bytes& b) { b.push_back(7); }},
      {"a zero run past the end",
       [](Bytes& b) {
         b.insert(b.end(), {0, char(255)});
       }},
      {"a zero run of zero", [&](Bytes& b) { b[pixelsAt] = 0, b[pixelsAt + 1] = 0; }},
      {"another magic", [](Bytes& b) { b[7] = '2'; }},
      {"made for other ranges", [&](Bytes& b) { setU32(b, kRangeCountAt, 5); }},
      {"made for other characters", [&](Bytes& b) { setU32(b, kFirstRangeAt, 0x21); }},
      {"a width of zero", [&](Bytes& b) { setU32(b, kWidthAt, 0); }},
      {"a huge width", [&](Bytes& b) { setU32(b, kWidthAt, 0x40000000); }},
      {"another width", [&](Bytes& b) { setU32(b, kWidthAt, 512); }},
      // A valid header over a glyph table of garbage: all text vanished without a word.
      {"a NaN glyph corner", [&](Bytes& b) { setF32(b, glyphAt(33, 0), nan); }},
      {"an infinite advance", [&](Bytes& b) { setF32(b, glyphAt(0, 8), inf); }},
      {"a huge glyph", [&](Bytes& b) { setF32(b, glyphAt(40, 3), 1e30f); }},
      {"a negative advance", [&](Bytes& b) { setF32(b, glyphAt(kGlyphs + 5, 8), -3.0f); }},
      {"a place outside the atlas", [&](Bytes& b) { setF32(b, glyphAt(7, 6), 1.5f); }},
      {"a NaN place", [&](Bytes& b) { setF32(b, glyphAt(2 * kGlyphs - 1, 5), nan); }},
      {"a glyph turned inside out",
       [&](Bytes& b) {
         setF32(b, glyphAt(34, 0), 30.0f);
         setF32(b, glyphAt(34, 2), 1.0f);
       }},
      {"a NaN ascent", [&](Bytes& b) { setF32(b, kMetricsAt, nan); }},
      {"a line height of zero", [&](Bytes& b) { setF32(b, kMetricsAt + 12, 0.0f); }},
      {"a table of NaNs",
       [&](Bytes& b) { std::memset(b.data() + kGlyphsAt, 0xff, 2 * kGlyphs * 9 * 4); }},
  };
  ASSERT_EQ(saved[pixelsAt], 0) << "the atlas's first pixel is empty";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = saved;
    c.damage(damaged);
    write(damaged);
    trace.clearRecords();
    for (bool pixels : {true, false}) {
      sw::FontAtlas read, expected;
      ASSERT_TRUE(read.load(folder.string(), log, pixels));
      ASSERT_TRUE(expected.rasterise(folder.string(), log, pixels));
      // Headless keeps no pixels: either way it measures as the rasteriser would.
      EXPECT_TRUE(sameAtlas(read, expected)) << (pixels ? "drawn" : "measured");
    }
    EXPECT_GE(warnings(), 1);
  }
}

// A folder, a pipe or a link to /dev/zero in the atlas's place: one warning, the fonts
// rasterised, never a crash, a wait or a read without end.
TEST_F(BakedAtlas, AnythingButARegularFileIsRasterisedInstead) {
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a folder", [&] { fs::create_directories(file / "x"); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"/dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file);
    c.make();
    trace.clearRecords();
    sw::FontAtlas read;
    ASSERT_TRUE(read.load(folder.string(), log));
    EXPECT_TRUE(sameAtlas(read, rasterised));
    EXPECT_EQ(warnings(), 1);
  }
}

}  // namespace

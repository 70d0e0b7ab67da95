// PNG textures by resource name from the asset folder, with no GL involved.
#include "platform/render/texture_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/trace.h"
#include "platform/render/frame_capture.h"

namespace {

namespace fs = std::filesystem;

class TextureLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(testing::TempDir()) / ("swerve-assets-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "hud");
    trace.captureInMemory(true);
    log.setEcho(false);
    resources.setAssetFolder(folder.string());
    sw::installTextureLoader(resources, &log);
  }
  void TearDown() override { fs::remove_all(folder); }
  int logsContaining(const std::string& s) const {
    int n = 0;
    for (const auto& r : trace.records())
      if (r.contains("text") && r["text"].get<std::string>().find(s) != std::string::npos) ++n;
    return n;
  }

  fs::path folder;
  sw::Trace trace;
  sw::Log log{trace};
  sw::Resources resources{log};
};

TEST_F(TextureLoading, ReadsAPngByResourceNameInASubfolder) {
  // 3x2: a red top row and a half-transparent blue bottom row.
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 3; ++i) rgba.insert(rgba.end(), {255, 0, 0, 255});
  for (int i = 0; i < 3; ++i) rgba.insert(rgba.end(), {0, 0, 255, 128});
  std::string error;
  ASSERT_TRUE(sw::FrameCapture::writePng((folder / "hud" / "bar.png").string(), 3, 2, rgba, error))
      << error;
  const sw::TexturePtr t = resources.texture("hud/bar");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name, "hud/bar");
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  EXPECT_EQ(t->rgba, rgba);
  EXPECT_EQ(t->gpuId, 0u);
  EXPECT_EQ(resources.texture("hud/bar"), t) << "loaded once, then shared";
}

TEST_F(TextureLoading, SizeOnlyReadsTheHeaderAndNoPixels) {
  std::string error;
  ASSERT_TRUE(sw::FrameCapture::writePng((folder / "hud" / "wide.png").string(), 5, 2,
                                         std::vector<std::uint8_t>(5 * 2 * 4, 200), error))
      << error;
  std::ofstream(folder / "broken.png") << "this is not a picture";
  sw::Resources headless{log};
  headless.setAssetFolder(folder.string());
  sw::installTextureLoader(headless, &log, sw::TexturePixels::SizeOnly);
  const sw::TexturePtr t = headless.texture("hud/wide");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 5);
  EXPECT_EQ(t->height, 2);
  EXPECT_TRUE(t->rgba.empty());
  EXPECT_EQ(t->source, (folder / "hud" / "wide.png").string());
  // Read again when wanted: the very pixels of the file.
  ASSERT_TRUE(sw::reloadPixels(*t));
  EXPECT_EQ(t->rgba, std::vector<std::uint8_t>(5 * 2 * 4, 200));
  EXPECT_FALSE(headless.texture("broken"));
  EXPECT_EQ(logsContaining("broken.png' is not a readable picture"), 1);
}

TEST_F(TextureLoading, AMissingTextureIsNullWithOneWarning) {
  EXPECT_FALSE(resources.texture("hud/nothing"));
  EXPECT_FALSE(resources.texture("hud/nothing"));
  EXPECT_EQ(logsContaining("hud/nothing"), 1);
}

TEST_F(TextureLoading, ABrokenFileIsNullAndSaysWhatIsWrongWithIt) {
  std::ofstream(folder / "broken.png") << "this is not a picture";
  EXPECT_FALSE(resources.texture("broken"));
  EXPECT_EQ(logsContaining("broken.png' is not a readable picture"), 1);
}

TEST(PngDecoding, RejectsEmptyAndTruncatedData) {
  std::string error;
  EXPECT_FALSE(sw::decodePngTexture(nullptr, 0, error));
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
  EXPECT_FALSE(sw::decodePngTexture(header, sizeof header, error));
  EXPECT_FALSE(error.empty());
}

// The bytes of a PNG file of w x h pixels that vary, so its data runs over several kilobytes.
std::vector<unsigned char> pngBytes(int w, int h) {
  std::vector<std::uint8_t> rgba(size_t(w) * size_t(h) * 4);
  std::mt19937 noise(7);
  for (std::uint8_t& v : rgba) v = std::uint8_t(noise());
  const fs::path file =
      fs::path(testing::TempDir()) / ("swerve-png-" + std::to_string(::getpid()) + ".png");
  std::string error;
  EXPECT_TRUE(sw::FrameCapture::writePng(file.string(), w, h, rgba, error)) << error;
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  fs::remove(file);
  return bytes;
}

// A PNG's header and its end chunk, with nothing decodable between: what a picture of any
// claimed size costs to make.
std::vector<unsigned char> headerOnlyPng(std::uint32_t w, std::uint32_t h) {
  std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back((unsigned char)(v >> shift));
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // 8-bit RGBA, then a checksum
  b.insert(b.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
  return b;
}

// A cut-short file decoded as white or partial pixels, and headless never noticed.
TEST(PngDecoding, AFileCutShortIsRefusedInEveryKindOfRun) {
  const std::vector<unsigned char> whole = pngBytes(64, 64);
  ASSERT_GT(whole.size(), 1000u);
  for (sw::TexturePixels pixels : {sw::TexturePixels::SizeOnly, sw::TexturePixels::Decoded}) {
    std::string error;
    EXPECT_TRUE(sw::decodePngTexture(whole.data(), whole.size(), error, pixels)) << error;
    for (size_t cut : {whole.size() - 1, whole.size() - 12, whole.size() / 2, size_t(40)}) {
      SCOPED_TRACE(cut);
      error.clear();
      EXPECT_FALSE(sw::decodePngTexture(whole.data(), cut, error, pixels));
      EXPECT_NE(error.find("cut short"), std::string::npos) << error;
    }
  }
}

// Sizes come from the header and are capped before a byte of pixels is given memory: a small
// file claiming 16384 x 16384 took 2 GB.
TEST(PngDecoding, APictureLargerThanTheCapsIsRefusedFromItsHeader) {
  struct Case {
    std::uint32_t w, h;
    bool kept;
  };
  const Case cases[] = {{4096, 4096, true},    {8192, 2048, true},     {4097, 4096, false},
                        {16384, 16384, false}, {20000, 20000, false},  {8193, 1, false},
                        {0, 10, false},        {0x80000000u, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const std::vector<unsigned char> b = headerOnlyPng(c.w, c.h);
    std::string error;
    const sw::TexturePtr t =
        sw::decodePngTexture(b.data(), b.size(), error, sw::TexturePixels::SizeOnly);
    EXPECT_EQ(bool(t), c.kept) << error;
    if (t) {
      EXPECT_EQ(t->width, int(c.w));
    } else {
      EXPECT_FALSE(sw::decodePngTexture(b.data(), b.size(), error, sw::TexturePixels::Decoded));
    }
  }
}

// A folder, a pipe or a link to a device in a picture's place, and names reaching outside the
// asset folder, are refused with one warning each, at once.
TEST_F(TextureLoading, OnlyRegularFilesInsideTheAssetFolderAreRead) {
  fs::create_directories(folder / "hud" / "folder.png");
  ASSERT_EQ(::mkfifo((folder / "hud" / "pipe.png").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "hud" / "zero.png");
  const std::vector<unsigned char> png = pngBytes(4, 4);
  std::ofstream(folder / "outside.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  for (const char* name : {"hud/folder", "hud/pipe", "hud/zero"}) {
    EXPECT_FALSE(resources.texture(name)) << name;
    EXPECT_EQ(logsContaining(std::string(name) + ".png': it is"), 1) << name;
  }
  for (const char* name : {"hud/../outside", "../swerve/x", "/etc/x"}) {
    EXPECT_FALSE(resources.texture(name)) << name;
    EXPECT_EQ(logsContaining(std::string(name) + "' is refused"), 1) << name;
  }
  EXPECT_TRUE(resources.texture("outside"));
}

TEST(PngWriting, RefusesAPictureWithTooFewPixels) {
  std::string error;
  EXPECT_FALSE(sw::FrameCapture::writePng(testing::TempDir() + "/x.png", 4, 4,
                                          std::vector<std::uint8_t>(10), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace

// PNG textures by resource name from the asset folder, with no GL involved.
#include "platform/render/texture_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(PngWriting, RefusesAPictureWithTooFewPixels) {
  std::string error;
  EXPECT_FALSE(sw::FrameCapture::writePng(testing::TempDir() + "/x.png", 4, 4,
                                          std::vector<std::uint8_t>(10), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace

// Screenshots: what is saved is what was drawn, the right way up; failures are reported.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/texture_loader.h"
#include "render_fixture.h"

namespace {

using namespace swtest;
namespace fs = std::filesystem;

using Screenshots = OffscreenTest;

TEST_F(Screenshots, TheSavedPictureIsTheFrameTopRowFirst) {
  show([](sw::Scene& s) {
    addCamera(s);
    addMesh(s, "Ground", sw::Mesh::plane(60, 60), sw::Vec4(0.2f, 0.6f, 0.2f, 1.0f), sw::Vec3(0.0f));
  });
  const fs::path file = fs::path(testing::TempDir()) / "swerve-shot.png";
  // A picture left by an earlier run would let the load below succeed even if nothing was saved
  // now.
  fs::remove(file);
  ASSERT_TRUE(backend->saveScreenshot(file.string())) << lastError();
  std::string error;
  const sw::TexturePtr shot = sw::loadPngTexture(file.string(), error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width, kWidth);
  EXPECT_EQ(shot->height, kHeight);
  // Compares the whole buffer byte for byte, so the file must hold its rows in the same order as
  // pixels().
  EXPECT_EQ(shot->rgba, pixels());
  // Sky on the top row of the file, grass on the bottom.
  const auto px = [&](int x, int y) {
    // Four bytes a pixel, rows kWidth pixels long: px(80, 0) starts at byte 320, and px(80, 1)
    // lies kWidth * 4 bytes further on.
    const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
    return Rgb{shot->rgba[i], shot->rgba[i + 1], shot->rgba[i + 2]};
  };
  // The comparison with pixels() would still pass if both were upside down; the sky's blue in row
  // 0 settles which way is up.
  EXPECT_GT(px(80, 0).b, px(80, 0).g);
  EXPECT_TRUE(greenish(px(80, kHeight - 1))) << px(80, kHeight - 1);
}

TEST_F(Screenshots, AnUnwritablePathFailsWithAnError) {
  frame();
  // Neither folder is created here, so there is nowhere to put the file.
  const fs::path file = fs::path(testing::TempDir()) / "no-such-folder" / "x" / "shot.png";
  EXPECT_FALSE(backend->saveScreenshot(file.string()));
  EXPECT_NE(lastError().find("shot.png"), std::string::npos) << lastError();
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace

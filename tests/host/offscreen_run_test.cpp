// The program run offscreen (drawn, no window): the script's pixel rows reach the game on the
// screen, the top row included, and turn the editor's mouse look.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_swerve.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

Picture readPng(const fs::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (data) p.rgb.assign(data, data + size_t(p.width) * size_t(p.height) * 3);
  stbi_image_free(data);
  return p;
}

// Share of the pixels that differ clearly between two pictures of the same size.
double changedShare(const Picture& a, const Picture& b) {
  size_t changed = 0;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    int most = 0;
    for (size_t c = 0; c < 3; ++c)
      most = std::max(most, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
    changed += most > 24;
  }
  return a.rgb.empty() ? 0.0 : double(changed) / double(a.rgb.size() / 3);
}

// "Look Sandbox" at 320 x 200 in the editor, with the mouse moved along `row` (none: no input),
// as drawn at 0.45 s.
Picture lookAfterMovingAlong(const fs::path& dir, int row) {
  const fs::path script = dir / ("row" + std::to_string(row) + ".txt");
  const fs::path shot = dir / ("row" + std::to_string(row) + ".png");
  std::ofstream(script) << (row < 0 ? std::string("# no input\n")
                                    : "0.2 move 100 " + std::to_string(row) + "\n0.3 move 125 " +
                                          std::to_string(row) + "\n");
  RunResult r =
      runSwerveIn(dir / "prefs", dir,
                  "--scene 'Look Sandbox' --size 320x200 --editor --seconds 0.5 --script '" +
                      script.string() + "' --screenshot 0.45:'" + shot.string() + "'",
                  0, "--offscreen");
  EXPECT_EQ(r.status, 0) << r.errorText;
  return readPng(shot);
}

TEST(Offscreen, AMouseLookAlongTheTopOrBottomRowTurnsTheView) {
  const fs::path dir =
      fs::temp_directory_path() / ("swerve-offscreen-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const Picture still = lookAfterMovingAlong(dir, -1);
  ASSERT_EQ(still.width, 320);
  ASSERT_EQ(still.height, 200);
  for (const int row : {0, 1, 100, 199}) {
    const Picture turned = lookAfterMovingAlong(dir, row);
    ASSERT_EQ(turned.rgb.size(), still.rgb.size()) << "row " << row;
    // 25 pixels at 0.2 degrees a pixel: 5 degrees, a clearly different picture.
    EXPECT_GT(changedShare(still, turned), 0.05) << "row " << row;
  }
  fs::remove_all(dir);
}

}  // namespace

// The frame-times file: bounded memory however long the run, and a file that could not be
// written whole is reported, never taken as written.

#include "platform/host/frame_times.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path tempFile(const char* name) {
  return fs::temp_directory_path() /
         (std::string("swerve-") + name + "-" + std::to_string(::getpid()));
}

sw::FrameTimes::Frame frame(size_t i) {
  sw::FrameTimes::Frame f;
  f.runTime = double(i) / 60.0;
  f.cost.logicMs = double(i % 7);
  f.totalMs = double(i % 7) + 1.0;
  return f;
}

// --seconds 1e7 asked for room for every frame at once and aborted; without --seconds memory
// grew by every frame. The last kKeptFrames frames are kept, and said to be.
TEST(FrameTimes, ALongRunKeepsItsLastFramesAndSaysSo) {
  const fs::path file = tempFile("frame-ring");
  sw::FrameTimes times;
  std::string error;
  ASSERT_TRUE(times.open(file.string(), size_t(1e7 / 1e-4), error)) << error;
  const size_t kept = sw::FrameTimes::kKeptFrames, extra = 1000;
  for (size_t i = 0; i < kept + extra; ++i) times.add(frame(i));
  ASSERT_TRUE(times.finish(error)) << error;

  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), kept + 3);  // header, the note, the frames, the summary
  EXPECT_EQ(lines[1], "# frames 0 to 999 are not kept: only the last 262144 are");
  EXPECT_EQ(lines[2].rfind("1000 16.6667 ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[kept + 1].rfind(std::to_string(kept + extra - 1) + " ", 0), 0u)
      << lines[kept + 1];
  EXPECT_EQ(lines.back().rfind("# p50/p99 ms over 262144 frames: logic 3.000/6.000", 0), 0u)
      << lines.back();
  fs::remove(file);
}

TEST(FrameTimes, AShortRunKeepsEveryFrame) {
  const fs::path file = tempFile("frame-short");
  sw::FrameTimes times;
  std::string error;
  ASSERT_TRUE(times.open(file.string(), 3, error)) << error;
  for (size_t i = 0; i < 5; ++i) times.add(frame(i));
  ASSERT_TRUE(times.finish(error)) << error;
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1].rfind("0 0.0000 0.000", 0), 0u) << lines[1];
  EXPECT_EQ(lines.back().rfind("# p50/p99 ms over 5 frames:", 0), 0u) << lines.back();
  fs::remove(file);
}

TEST(FrameTimes, AFileThatCannotBeWrittenWholeIsReported) {
  sw::FrameTimes times;
  std::string error;
  ASSERT_TRUE(times.open("/dev/full", 10, error)) << error;
  for (size_t i = 0; i < 10; ++i) times.add(frame(i));
  EXPECT_FALSE(times.finish(error));
  EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;

  sw::FrameTimes folder;
  EXPECT_FALSE(folder.open(fs::temp_directory_path().string(), 10, error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

}  // namespace

// A headless run leaves out what only shows on the screen; it must still play exactly as a run
// that draws: the same script and seed give the same trace, byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run_swerve.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A player's session at 320 x 200: the intro skipped, kicks that score and miss, the match run
// out, the game-over popup's replay button, and the next match's first kick.
constexpr const char* kSession =
    "1.5 tap 160 100\n"
    "8.0 swipe 160 170 145 122.5 0.15\n"
    "14.0 swipe 160 170 175 37.5 0.1\n"
    "20.0 swipe 160 170 145 122.5 0.15\n"
    "26.0 swipe 160 170 175 37.5 0.1\n"
    "32.0 swipe 160 170 175 37.5 0.1\n"
    "38.0 swipe 160 170 175 37.5 0.1\n"
    "44.0 swipe 160 170 175 37.5 0.1\n"
    "61.0 tap 272.5 125.5\n"
    "61.5 tap 160 100\n"
    "68.0 swipe 160 170 145 122.5 0.15\n";

TEST(HeadlessAsDrawn, APlayedSessionTracesTheSameAsOneDrawnOffscreen) {
  const fs::path dir =
      fs::temp_directory_path() / ("swerve-as-drawn-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path script = dir / "session.txt";
  fs::create_directories(dir);
  std::ofstream(script) << kSession;
  const std::string args =
      "--size 320x200 --seed 1 --scene 'Game Play' --mode TargetMode --seconds 70 --script '" +
      script.string() +
      "' --state-at 9 --state-at 21.2 --state-at 50 --gui-at 30 --gui-at 52 --gui-at 69";

  std::string traces[2];
  const char* kinds[2] = {"--headless", "--offscreen"};
  for (int i = 0; i < 2; ++i) {
    const fs::path work = dir / (kinds[i] + 2);
    fs::create_directories(work);
    const RunResult r = runSwerveIn(work / "prefs", work, args, 0, kinds[i]);
    ASSERT_EQ(r.status, 0) << kinds[i] << ": " << r.errorText;
    traces[i] = readText(work / "trace.jsonl");
  }
  // The session plays: goals and misses, the match over, a new one started.
  EXPECT_NE(traces[0].find("\"other\":\"Goal\""), std::string::npos);
  EXPECT_NE(traces[0].find("\"other\":\"miss\""), std::string::npos);
  EXPECT_NE(traces[0].find("\"ModeController.isGameOver\":true"), std::string::npos);
  const size_t firstLoad = traces[0].find("\"kind\":\"scene\"");
  EXPECT_NE(traces[0].find("\"kind\":\"scene\"", firstLoad + 1), std::string::npos);
  EXPECT_EQ(traces[0], traces[1]);
  fs::remove_all(dir);
}

}  // namespace

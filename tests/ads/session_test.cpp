// The real program run headless with the shipped advertising settings, a player's script
// driving it: no interstitial in the menu before a match has ended, none during a match (its
// pause, its resume) or over its result, the first when the player leaves the first result,
// the match under it waiting until it closes, and the next only after three minutes of play.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_swerve.h"

namespace swtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Run times of the records of one kind whose `field` is `value`.
std::vector<double> timesOf(const RunResult& r, const std::string& kind, const std::string& field,
                            const std::string& value) {
  std::vector<double> out;
  for (const auto& rec : r.records)
    if (rec.value("kind", "") == kind && rec.value(field, "") == value)
      out.push_back(rec["t"].get<double>());
  return out;
}

RunResult run(const std::string& name, const std::string& lines, const std::string& args) {
  const fs::path dir = scratchFolder(name);
  const fs::path script = dir / "script.txt";
  std::ofstream(script) << lines;
  return runSwerveIn(dir, dir, "--dt 0.1 --script '" + script.string() + "' " + args);
}

// Screen points (1280 x 800, top-left origin) of the buttons the script taps.
constexpr const char* kTimeAttackButton = "275 750";
constexpr const char* kPauseButton = "1202 722";
constexpr const char* kResumeButton = "640 500";
constexpr const char* kOverRestart = "1090 502";
constexpr const char* kOverMainMenu = "240 500";
// The interstitial's close button, in the corner away from the restart tap.
constexpr const char* kCloseButton = "1180 100";
constexpr const char* kSkipIntro = "640 400";

std::string tap(double t, const char* at) {
  return std::to_string(t) + " tap " + at + "\n";
}

TEST(AdSession, NoneBeforeTheFirstResultIsLeftAndThreeMinutesOfPlayBetweenTwo) {
  // Time-attack matches: 119 s of play each, whatever the kicks.
  const std::string script =
      tap(75, kTimeAttackButton) + tap(76.5, kSkipIntro) + tap(110, kPauseButton) +
      tap(118, kResumeButton) +
      // Game over at 208.6; the result stays up a while, then RESTART.
      tap(225, kOverRestart) +
      // A tap on the advertisement, which would skip the new match's intro.
      tap(228, kSkipIntro) + tap(233, kCloseButton) + tap(234.6, kSkipIntro) +
      // Game over at 358.6, after 119 s of play since the first: RESTART shows none.
      tap(370, kOverRestart) + tap(371.7, kSkipIntro) +
      // Game over at 495.7, 238 s of play since the first: MENU shows the second.
      tap(505, kOverMainMenu);
  const RunResult r = run("session", script, "--seconds 510");
  ASSERT_EQ(r.status, 0) << r.errorText;
  const auto overs = timesOf(r, "audio", "clip", "sfx/game_over");
  ASSERT_EQ(overs.size(), 3u);
  EXPECT_NEAR(overs[0], 208.6, 0.5);
  EXPECT_EQ(timesOf(r, "log", "text", "Pause Button Ads").size(), 1u);
  EXPECT_EQ(timesOf(r, "log", "text", "Resume Pressed").size(), 1u);
  EXPECT_GE(timesOf(r, "message", "name", "ShowAds").size(), 7u)
      << "the menu, the mode, the pause, the resume and the three leaves asked";

  const auto shown = timesOf(r, "ad", "event", "interstitial shown");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(shown[0], 225.1, 0.15) << "the first: leaving the first result";
  EXPECT_NEAR(shown[1], 505.1, 0.15) << "the second: after three minutes of play";

  // The restarted match waited under the advertisement: its intro ran, and was skipped, only
  // after the close.
  const auto closed = timesOf(r, "ad", "event", "interstitial closed");
  ASSERT_FALSE(closed.empty());
  EXPECT_NEAR(closed[0], 233.1, 0.15);
  const auto starts = timesOf(r, "log", "text", "Game Start");
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[1], 239.6, 0.15) << "skipped at 234.6, its countdown then ran 5 s";
}

TEST(AdSession, TheGameOverRequestWaitsOverTheResultAndTheLeaveShowsIt) {
  // The match script's kicks up to its game over at 29.3, then MENU at 45.
  std::ifstream in(std::string(SWERVE_MATCH_SCRIPTS) + "/target_mode.txt");
  std::string script;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#' && std::stod(line) <= 30) script += line + "\n";
  script += tap(45, kOverMainMenu);
  const RunResult r = run("result", script, "--scene 'Game Play' --mode TargetMode --seconds 48");
  ASSERT_EQ(r.status, 0) << r.errorText;
  const auto over = timesOf(r, "log", "text", "GAME OVER");
  ASSERT_EQ(over.size(), 1u);
  const auto asked = timesOf(r, "message", "name", "ShowAds");
  ASSERT_GE(asked.size(), 2u);
  EXPECT_NEAR(asked[0], over[0], 0.01) << "the game over asks";
  const auto shown = timesOf(r, "ad", "event", "interstitial shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0], 45.1, 0.15) << "not over the result: when the player leaves it";
}

}  // namespace
}  // namespace swtest

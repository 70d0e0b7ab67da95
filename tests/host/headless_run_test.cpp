// The program run headless, as tests, bots and reviewers run it: options, trace and exit codes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "run_swerve.h"

namespace fs = std::filesystem;

namespace {

TEST(Headless, RunsAnEmptySceneAndTracesIt) {
  RunResult r = runSwerve("--scene Empty --seconds 0.5 --state-at 0.25 --mode RandomMode");
  ASSERT_EQ(r.status, 0) << r.errorText;
  ASSERT_GE(r.records.size(), 3u);
  EXPECT_EQ(r.records.front()["kind"], "scene");
  EXPECT_EQ(r.records.front()["name"], "Empty");
  int states = 0;
  for (auto& rec : r.records) {
    ASSERT_TRUE(rec.contains("t") && rec.contains("frame") && rec.contains("kind"));
    if (rec["kind"] != "state") continue;
    ++states;
    EXPECT_EQ(rec["scene"], "Empty");
    EXPECT_EQ(rec["Constants.CURRENT_MODE"], "RandomMode");
    EXPECT_EQ(rec["GameController.score"], 0);
    EXPECT_TRUE(rec.contains("HowBouncy.oioi"));
    EXPECT_TRUE(rec.contains("ModeController.isGameOver"));
  }
  EXPECT_EQ(states, 2);  // the one asked for, and the one at the end
  EXPECT_NEAR(r.records.back()["t"].get<double>(), 0.5, 0.02);
}

// A whole shot through the real program: the intro skipped by a tap, the countdown, a swipe up,
// the ball on the large target; the seed fixes the swing, so the score is known.
TEST(Headless, AScriptedShotOnGamePlayScoresTheLargeTarget) {
  const fs::path script = scratchPath("kick-script.txt");
  std::ofstream(script) << "1.5 tap 640 400\n8 swipe 640 700 640 535 0.1\n";
  RunResult r = runSwerve(
      "--mode TargetMode --seed 3 --seconds 12.5 --state-at 7.5 --state-at 12 "
      "--script '" +
      script.string() + "'");
  ASSERT_EQ(r.status, 0) << r.errorText;
  std::vector<nlohmann::json> states;
  for (auto& rec : r.records)
    if (rec["kind"] == "state") states.push_back(rec);
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["scene"], "Game Play");
  EXPECT_EQ(states[0]["GameController.score"], 0) << "nothing scores before the kick";
  EXPECT_EQ(states[1]["GameController.rep"], (nlohmann::json{0.0, 165.0}));
  EXPECT_EQ(states[1]["HowBouncy.large"], true);
  EXPECT_EQ(states[1]["GameController.score"], 100);
  EXPECT_EQ(states[2]["GameController.score"], 100);
}

TEST(Headless, AScreenshotIsRefusedWithAnErrorAndNoFile) {
  const fs::path shot = scratchPath("headless-shot.png");
  fs::remove(shot);
  RunResult r = runSwerve("--scene Empty --seconds 0.3 --screenshot 0.1:'" + shot.string() + "'");
  // Refused on the command line, before anything runs, saying what to use instead.
  EXPECT_EQ(r.status, 2) << r.errorText;
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_NE(r.errorText.find("--offscreen"), std::string::npos) << r.errorText;
  EXPECT_TRUE(r.records.empty());
}

TEST(Headless, BadOptionOrScriptLineExitsWithTwoAndRunsNothing) {
  RunResult bad = runSwerve("--scene Empty --bogus");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.errorText.find("--bogus"), std::string::npos);
  EXPECT_TRUE(bad.records.empty());

  const fs::path script = scratchPath("bad-script.txt");
  std::ofstream(script) << "0.5 tap 10 10\n1 dance\n";
  RunResult badScript = runSwerve("--scene Empty --seconds 1 --script '" + script.string() + "'");
  EXPECT_EQ(badScript.status, 2);
  EXPECT_NE(badScript.errorText.find(":2:"), std::string::npos) << badScript.errorText;
  EXPECT_TRUE(badScript.records.empty());

  RunResult unknownScene = runSwerve("--scene Nowhere --seconds 1");
  EXPECT_EQ(unknownScene.status, 2);
  EXPECT_NE(unknownScene.errorText.find("Nowhere"), std::string::npos);
}

TEST(Headless, RefusedInputsExitWithTwoAndSayWhy) {
  const fs::path folder = scratchPath("script-folder");
  fs::create_directories(folder);
  const fs::path nul = scratchPath("nul-script");
  std::ofstream(nul, std::ios::binary) << std::string("0.5\0 tap 10 10\n", 15);
  struct Case {
    std::string args;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"--mode Bogus", {"'Bogus'", "TimeAttackMode, TargetMode or RandomMode"}},
      {"--script '" + folder.string() + "'", {"not a regular file"}},
      {"--script '" + nul.string() + "'", {":1:"}},
      {"--screenshot 0.1:x.png", {"--offscreen"}},
  };
  for (const Case& c : cases) {
    RunResult r = runSwerve("--scene Empty --seconds 0.2 " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    for (const std::string& s : c.says)
      EXPECT_NE(r.errorText.find(s), std::string::npos) << r.errorText;
    EXPECT_TRUE(r.records.empty()) << c.args;
  }
  fs::remove(folder);
  fs::remove(nul);
}

TEST(Headless, ADamagedFontExitsWithThreeNamingIt) {
  const fs::path assets = scratchPath("bad-font");
  fs::create_directories(assets / "fonts");
  std::ofstream(assets / "fonts" / "DejaVuSans.ttf");  // zero bytes
  RunResult r = runSwerve("--scene Empty --seconds 1 --assets '" + assets.string() + "'");
  EXPECT_EQ(r.status, 3) << r.errorText;
  bool named = false;
  for (auto& rec : r.records)
    if (rec["kind"] == "error" &&
        rec["text"].get<std::string>().find("DejaVuSans.ttf' is damaged") != std::string::npos)
      named = true;
  EXPECT_TRUE(named);
  fs::remove_all(assets);
}

}  // namespace

namespace {

// A script's taps go through input and the GUI of the real program: the demo's button counts
// them, and the gui record shows what the drawing pass drew.
TEST(Headless, ScriptedTapsClickAButtonAndTheGuiRecordShowsIt) {
  const fs::path script = scratchPath("demo-taps.txt");
  // The button covers (110, 170)-(390, 240) of the 1280x800 screen; the last tap misses it.
  std::ofstream(script) << "0.5 tap 250 205\n1.0 tap 250 205\n1.5 tap 100 700\n";
  RunResult r = runSwerve("--scene 'Platform Demo' --seconds 2.2 --gui-at 2 --script '" +
                          script.string() + "'");
  ASSERT_EQ(r.status, 0) << r.errorText;
  const nlohmann::json* gui = nullptr;
  for (auto& rec : r.records)
    if (rec["kind"] == "gui") gui = &rec;
  ASSERT_NE(gui, nullptr);
  bool sawCount = false, sawButton = false;
  for (auto& w : (*gui)["widgets"]) {
    if (w["kind"] == "label") sawCount = w["text"] == "Clicks: 2";
    if (w["kind"] == "button") {
      sawButton = true;
      EXPECT_EQ(w["screen"], (nlohmann::json{110.0, 170.0, 280.0, 70.0}));
    }
  }
  EXPECT_TRUE(sawCount);
  EXPECT_TRUE(sawButton);
}

// Frame times: one line a frame with the run time and every step, then the p50/p99 summary.
TEST(Headless, FrameTimesFileHasEveryFrameAndAClosingSummary) {
  const fs::path file = scratchPath("frames");
  RunResult r = runSwerve("--scene \"Game Play\" --dt 0.05 --seconds 1 --frame-times '" +
                          file.string() + "'");
  ASSERT_EQ(r.status, 0) << r.errorText;
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 22u);  // header, 20 frames, summary
  EXPECT_EQ(lines.front().rfind("# frame run_s logic_ms", 0), 0u) << lines.front();
  EXPECT_EQ(lines.back().rfind("# p50/p99 ms over 20 frames:", 0), 0u) << lines.back();
  double sumOfParts = 0, total = 0;
  // Run seconds to four places, milliseconds to three.
  const std::regex shape(R"(\d+ \d+\.\d{4}( \d+\.\d{3}){6})");
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], shape)) << lines[i];
    std::istringstream ls(lines[i]);
    double frame, t, logic, physics, gui, render, present, all;
    ASSERT_TRUE(ls >> frame >> t >> logic >> physics >> gui >> render >> present >> all)
        << lines[i];
    EXPECT_EQ(frame, double(i - 1));
    EXPECT_NEAR(t, 0.05 * double(i - 1), 1e-6);
    for (double ms : {logic, physics, gui, render, present}) EXPECT_GE(ms, 0.0);
    // Steps of 0.05 s hold two or three fixed steps: physics runs in every frame.
    if (i > 1) {
      EXPECT_GT(physics, 0.0) << lines[i];
    }
    EXPECT_LE(logic + physics + gui + render + present, all + 0.01) << lines[i];
    sumOfParts += logic + physics + gui + render + present;
    total += all;
  }
  EXPECT_GT(sumOfParts, 0.5 * total);
  fs::remove(file);

  RunResult unwritable =
      runSwerve("--scene Empty --seconds 1 --frame-times /nonexistent/dir/f.txt");
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.errorText.find("frame-times"), std::string::npos) << unwritable.errorText;
}

}  // namespace

namespace {

// The match HUD in the real program on a phone's 2400x1080 screen: a kick, its outcome, a tap
// on the replay button and one on the top camera, all from a script through input and the GUI.
// Outputs that cannot be written: refused before the run (status 2) when that can be known, and
// a file cut short by a full disk is a failed run (status 4), never a silent success.
TEST(Headless, OutputsThatCannotBeWrittenFailTheRun) {
  const fs::path dir = scratchPath("outputs-run");
  fs::create_directories(dir / "folder.png");
  struct Case {
    std::string args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"--frame-times /dev/full", 4, "frame-times file '/dev/full' could not be written whole"},
      {"--frame-times '" + dir.string() + "/missing/f.txt'", 2, "frame-times"},
      {"--frame-times '" + dir.string() + "'", 2, "folder"},
  };
  for (const Case& c : cases) {
    RunResult r = runSwerve("--scene Empty --seconds 0.5 " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.errorText;
    EXPECT_NE(r.errorText.find(c.says), std::string::npos) << r.errorText;
  }
  // The trace itself on a full disk: the run says so on its error output.
  const std::string err = (dir / "err.txt").string();
  const std::string cmd =
      swerveCommand() + " --headless --scene Empty --seconds 0.5 --trace /dev/full 2>'" + err + "'";
  const int raw = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 4) << raw;
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("trace could not be written whole"), std::string::npos) << text.str();

  // A screenshot into a pipe hung the run; into a missing folder it failed at the end.
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  for (const std::string& shot :
       {dir.string() + "/pipe.png", dir.string() + "/none/a.png", dir.string() + "/folder.png"}) {
    const std::string run =
        std::string("timeout -s KILL 20 '") + SWERVE_BINARY +
        "' --offscreen --scene Empty --seconds 0.5 --trace /dev/null --screenshot '0.1:" + shot +
        "' 2>/dev/null";
    const int status = std::system(run.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << shot << ": " << status;
  }
  fs::remove_all(dir);
}

// --seconds 1e7 with --frame-times asked for room for every frame at once and aborted.
TEST(Headless, ALongRunWithFrameTimesRunsOn) {
  const fs::path dir = scratchPath("long");
  fs::create_directories(dir);
  const RunResult r = runSwerveIn(
      dir / "prefs", dir,
      "--scene Empty --seconds 1e7 --dt 0.0001 --frame-times '" + (dir / "f.txt").string() + "'",
      2);
  EXPECT_EQ(r.status, 137) << "still running when stopped: " << r.errorText;
  fs::remove_all(dir);
}

TEST(Headless, ScriptedTapsReplayTheLastKick) {
  const fs::path script = scratchPath("replay-taps.txt");
  // Play begins at 20 s. The replay button then covers (2118.75, 688.5, 225, 162) of the
  // screen, and the panel's top camera button (1050, 607.5, 300, 216).
  std::ofstream(script) << "20.5 swipe 1200 945 1220 745 0.1\n25 tap 2231 770\n26 tap 1200 715\n";
  RunResult r = runSwerve(
      "--scene 'Game Play' --mode TargetMode --size 2400x1080 --seconds 33 --gui-at 24.5 --gui-at "
      "25.5 "
      "--gui-at 27 --state-at 24.5 --state-at 27 --script '" +
      script.string() + "'");
  ASSERT_EQ(r.status, 0) << r.errorText;
  std::vector<std::vector<std::string>> hud;
  std::vector<nlohmann::json> states;
  std::vector<std::string> kicks;
  for (auto& rec : r.records) {
    if (rec["kind"] == "gui") {
      hud.emplace_back();
      for (auto& w : rec["widgets"])
        if (w["object"] == "Main Camera")
          hud.back().push_back(w["texture"] != "" ? w["texture"] : w["style"]);
    }
    if (rec["kind"] == "state") states.push_back(rec);
    if (rec["kind"] == "log") {
      const std::string text = rec.value("text", "");
      if (text.rfind("Before   : ", 0) == 0) kicks.push_back(text.substr(11));
      if (text.rfind("After   : ", 0) == 0) kicks.push_back(text.substr(10));
    }
  }
  ASSERT_EQ(hud.size(), 3u);
  // The replay button, and the next ball's wind indicator (play runs: the mode controller
  // answered "StartPlaying").
  ASSERT_EQ(hud[0].size(), 5u) << ::testing::PrintToString(hud[0]);
  EXPECT_EQ(hud[0][0], "hud/replay_btn");
  EXPECT_TRUE(hud[0][1] == "hud/wind_left" || hud[0][1] == "hud/wind_rite") << hud[0][1];
  EXPECT_EQ(hud[0][2], "swing strength");
  EXPECT_EQ(hud[0][3], "swing scale");
  EXPECT_EQ(hud[0][4], "swing strength bar");
  EXPECT_EQ(hud[1], (std::vector<std::string>{"box", "hud/replay_large", "left camera",
                                              "top camera", "rite camera"}));
  EXPECT_EQ(hud[2], (std::vector<std::string>{"hud/replay_small"}));
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[1]["GameController.isreplay"], true);
  EXPECT_EQ(states[1]["GameController.repcount"], 1);
  // The replay kicked the same way, scored nothing, and its outcome brought the next ball.
  ASSERT_EQ(kicks.size(), 2u);
  EXPECT_EQ(kicks[0], kicks[1]);
  EXPECT_EQ(states[2]["GameController.score"], states[0]["GameController.score"]);
  EXPECT_EQ(states[2]["GameController.isreplay"], false);
  EXPECT_EQ(states[2]["GameController.rep_button"], true);
}

}  // namespace

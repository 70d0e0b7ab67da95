// The real program, run headless with a player's script: each mode played to its own game
// over, the best score across a restart of the program, the gui record of each screen state,
// the pause popup's buttons and a trip to the background.

#include <gtest/gtest.h>

#include <algorithm>

#include "program_run.h"

namespace swtest {
namespace {

using nlohmann::json;

// The tap that hits the middle of a reference rectangle on the default 1280 x 800 screen.
std::string tapAt(double t, double x, double y, double w, double h) {
  return std::to_string(t) + " tap " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2) +
         "\n";
}
const std::string kPause = "1154 674 96 96";
std::string tap(double t, const std::string& rect) {
  double x, y, w, h;
  std::sscanf(rect.c_str(), "%lf %lf %lf %lf", &x, &y, &w, &h);
  return tapAt(t, x, y, w, h);
}
const std::string kResume = "540 450 200 100";
const std::string kPausedRestart = "840 450 210 105";
const std::string kPausedMainMenu = "190 450 200 100";

int clipCount(const ProgramRun& r, const std::string& clip) {
  int n = 0;
  for (const auto& a : r.of("audio")) n += a.value("clip", "") == clip;
  return n;
}

TEST(Program, EachModePlaysToItsOwnGameOver) {
  struct Case {
    const char* mode;
    const char* script;
    const char* dt;
    double seconds;
    bool logsAndSendsAds;
  };
  const Case cases[] = {
      {"TargetMode", "target_mode.txt", "0.0166667", 80, true},
      {"RandomMode", "random_mode.txt", "0.1", 140, true},
      {"TimeAttackMode", "time_attack_mode.txt", "0.1", 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto dir = scratchFolder(std::string("match-") + c.mode);
    const ProgramRun r = runProgram(dir, std::string("--mode ") + c.mode + " --dt " + c.dt +
                                             " --seconds " + std::to_string(c.seconds) +
                                             " --gui-at " + std::to_string(c.seconds - 1) +
                                             " --script '" + matchScript(c.script) + "'");
    ASSERT_EQ(r.status, 0) << r.errorText;
    const json& end = r.finalState();
    EXPECT_EQ(end["ModeController.isGameOver"], true);
    EXPECT_EQ(end["Constants.SHOULD_SKIP"], false) << "the intro was skipped; game over clears it";
    EXPECT_EQ(r.logs("GAME OVER"), c.logsAndSendsAds ? 1 : 0);
    EXPECT_EQ(r.messages("ShowAds"), c.logsAndSendsAds ? 1 : 0);
    EXPECT_EQ(clipCount(r, "sfx/game_over"), 1);
    const auto popup = r.widgets(0, "ModeController");
    ASSERT_FALSE(popup.empty());
    EXPECT_EQ(popup[0]["kind"], "box") << "the game-over popup is up";
    EXPECT_EQ(popup[2]["texture"], "screen/gameover");

    const double start = r.logTime("Game Start");
    ASSERT_GT(start, 0);
    if (std::string(c.mode) == "RandomMode") {
      // 120 drains of 10.67 leave the full bar just below 0; the 121st second ends it.
      const double over = r.logTime("GAME OVER") - start;
      EXPECT_GT(over, 120.0);
      EXPECT_LE(over, 121.01);
    }
    if (std::string(c.mode) == "TargetMode") {
      EXPECT_EQ(end["ModeController.prog"], 0.0);
    }
    if (std::string(c.mode) == "TimeAttackMode") {
      // Each of the final twelve seconds sounds once, in order.
      std::vector<std::string> clips;
      for (const auto& a : r.of("audio"))
        if (a.value("clip", "").rfind("sfx/final_count_", 0) == 0) clips.push_back(a["clip"]);
      std::vector<std::string> expected;
      for (int k = 12; k >= 1; --k) expected.push_back("sfx/final_count_" + std::to_string(k));
      EXPECT_EQ(clips, expected);
    }
  }
}

TEST(Program, ABeatenBestIsStoredOnceAndShownAfterARestartAnEqualScoreStoresNothing) {
  const auto dir = scratchFolder("best");
  const std::string match = "--mode TimeAttackMode --dt 0.1 --seconds 150 --script '" +
                            matchScript("time_attack_mode.txt") + "'";
  const ProgramRun first = runProgram(dir, match);
  ASSERT_EQ(first.status, 0) << first.errorText;
  const int score = first.finalState()["GameController.score"];
  ASSERT_GT(score, 0) << "the script's straight shots should score";
  EXPECT_EQ(first.prefWrites("time_high"), std::vector<json>{score});

  // The program again, the same preferences folder: the best shows from the start, and the
  // same match (same seed, same script) ends on an equal score, which stores nothing.
  const ProgramRun second = runProgram(dir, match + " --gui-at 3");
  ASSERT_EQ(second.status, 0) << second.errorText;
  const auto screen = second.widgets(0, "ModeController");
  const auto best = std::find_if(screen.begin(), screen.end(),
                                 [](const json& w) { return w["text"] == "BEST:"; });
  ASSERT_NE(best, screen.end());
  ASSERT_NE(best + 1, screen.end());
  EXPECT_EQ((best + 1)->at("text"), std::to_string(score) + " PTS");
  EXPECT_EQ(second.finalState()["GameController.score"], score);
  EXPECT_TRUE(second.prefWrites("time_high").empty());
}

// One widget of a gui record as the table below gives it: kind, reference rectangle, and its
// text, texture or style.
json widget(const char* kind, std::vector<double> rect, const char* what = "") {
  return {{"kind", kind}, {"rect", rect}, {"what", what}};
}
std::vector<json> summary(const std::vector<json>& widgets) {
  std::vector<json> out;
  for (const auto& w : widgets) {
    std::string what = w["text"];
    if (w["kind"] == "texture") what = w["texture"];
    if (w["kind"] == "button" || w["kind"] == "box") what = w["style"];
    out.push_back({{"kind", w["kind"]}, {"rect", w["rect"]}, {"what", what}});
  }
  return out;
}

std::vector<json> scorePanel(double wid, const std::string& best = "0 PTS") {
  return {widget("texture", {0, wid + 60, 220, 65}, "screen/score_bg"),
          widget("texture", {0, wid + 200, 220, 65}, "screen/score_bg"),
          // The captions' plates, so they read over the crowd.
          widget("texture", {4, wid - 4, 150, 44}, "screen/caption_bg"),
          widget("texture", {4, wid + 136, 150, 44}, "screen/caption_bg"),
          widget("label", {20, wid, 400, 50}, "SCORE:"),
          widget("label", {20, wid + 70, 400, 50}, "0 PTS"),
          widget("label", {20, wid + 140, 400, 50}, "BEST:"),
          widget("label", {20, wid + 210, 400, 50}, best.c_str())};
}
std::vector<json> clock(const char* time) {
  return {widget("texture", {1120, 90, 160, 70}, "screen/time_bg"),
          widget("texture", {1158, 16, 120, 44}, "screen/caption_bg"),
          widget("label", {1170, 20, 110, 50}, "TIME:"),
          widget("label", {1150, 100, 130, 50}, time)};
}
std::vector<json> join(std::vector<std::vector<json>> parts) {
  std::vector<json> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(Program, GuiRecordsListEachScreenStateInDrawingOrder) {
  const std::vector<json> pauseButton = {widget("button", {1154, 674, 96, 96}, "pause button")};
  const std::vector<json> overlay = {widget("texture", {380, 488, 520, 260}, "screen/first")};
  const std::vector<json> pausePopup = {
      widget("box", {0, 0, 1280, 800}, "box"),
      widget("label", {440, 600, 1280, 800}, "YOUR SCORE IS 0 PTS"),
      widget("texture", {360, 230, 560, 140}, "screen/gamepaused"),
      widget("button", {190, 450, 200, 100}, "main menu button"),
      widget("button", {540, 450, 200, 100}, "resume button"),
      widget("button", {840, 450, 210, 105}, "restart button")};
  const std::vector<json> overPopup = {
      widget("box", {0, 0, 1280, 800}, "box"),
      widget("label", {440, 600, 1280, 800}, "YOUR SCORE IS 0 PTS"),
      widget("texture", {360, 280, 560, 120}, "screen/gameover"),
      // The mode's best under the score line (no best beaten here: no "NEW BEST!").
      widget("label", {440, 648, 1280, 50}, "BEST: 0 PTS"),
      widget("button", {140, 450, 200, 100}, "main menu button"),
      widget("button", {990, 450, 200, 105}, "restart button")};
  const std::vector<json> bar = {widget("texture", {0, 770, 1280, 30}, "screen/back_life"),
                                 widget("texture", {0, 770, 640, 30}, "screen/life")};
  const std::vector<json> fullBar = {widget("texture", {0, 770, 1280, 30}, "screen/back_life"),
                                     widget("texture", {0, 770, 1280, 30}, "screen/life")};

  struct Case {
    const char* mode;
    std::string script;
    std::vector<double> at;
    std::vector<std::vector<json>> expected;
  };
  // Play starts 6.5 s in (the tap at 1.5 skips the intro; then the countdown); a pause at 7.5.
  const std::string skipThenPause = "1.5 tap 640 400\n" + tap(7.5, kPause);
  const Case cases[] = {
      {"TimeAttackMode",
       skipThenPause,
       {3.0, 7.0, 8.0},
       {join({clock("02 : 00"), scorePanel(20)}),  // waiting: no pause button, no overlay
        join({pauseButton, overlay, clock("01 : 59"), scorePanel(20)}), pausePopup}},
      {"TargetMode",
       skipThenPause,
       {7.0, 8.0},
       {join({pauseButton, overlay, bar, scorePanel(50)}), pausePopup}},
      {"RandomMode",
       "1.5 tap 640 400\n",
       {6.6},
       {join({pauseButton, overlay, fullBar, scorePanel(50)})}},  // drained first at 7 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto dir = scratchFolder("gui");
    std::string args = std::string("--mode ") + c.mode + " --seconds 9 --script '" +
                       script(dir, "play.txt", c.script) + "'";
    for (double t : c.at) args += " --gui-at " + std::to_string(t);
    const ProgramRun r = runProgram(dir, args);
    ASSERT_EQ(r.status, 0) << r.errorText;
    for (size_t i = 0; i < c.at.size(); ++i) {
      SCOPED_TRACE(c.at[i]);
      EXPECT_EQ(summary(r.widgets(i, "ModeController")), c.expected[i]);
    }
  }

  // The game-over popup, at the end of a target-mode match.
  const auto dir = scratchFolder("gui-over");
  const ProgramRun over = runProgram(dir, "--mode TargetMode --seconds 45 --gui-at 44 --script '" +
                                              matchScript("target_mode.txt") + "'");
  ASSERT_EQ(over.status, 0) << over.errorText;
  std::vector<json> expected = overPopup;
  const int score = over.finalState()["GameController.score"];
  expected[1]["what"] = "YOUR SCORE IS " + std::to_string(score) + " PTS";
  EXPECT_EQ(summary(over.widgets(0, "ModeController")), expected);
}

TEST(Program, PausePopupButtonsSendTheAdsTheyShould) {
  // Pause, resume, pause, restart; the restarted match cannot skip its intro (no game over
  // came between), so its play begins 20 s after the restart; then pause and main menu.
  const auto dir = scratchFolder("pause");
  const std::string text = "1.5 tap 640 400\n" + tap(7.0, kPause) + tap(8.0, kResume) +
                           tap(9.0, kPause) + tap(10.0, kPausedRestart) + tap(31.0, kPause) +
                           tap(32.0, kPausedMainMenu);
  const ProgramRun r = runProgram(
      dir, "--mode TargetMode --seconds 33 --script '" + script(dir, "pause.txt", text) + "'");
  ASSERT_EQ(r.status, 0) << r.errorText;
  EXPECT_EQ(r.logs("Pause Button Ads"), 3);
  EXPECT_EQ(r.logs("Resume Pressed"), 1);
  EXPECT_EQ(r.logs("Restart Ads"), 1);
  EXPECT_EQ(r.logs("Main Menu Ads"), 1);
  // Every pause, the resume and the main menu send one; the restart none. (The menu sends its
  // own as it opens.)
  const double left = r.logTime("Main Menu Ads");
  std::vector<double> ads;
  for (const auto& m : r.of("message"))
    if (m["name"] == "ShowAds" && m["t"].get<double>() <= left + 1e-6) {
      ads.push_back(m["t"]);
      EXPECT_EQ(m["target"], "GameObjectAds");
    }
  std::vector<double> expected;
  for (const char* line : {"Pause Button Ads", "Resume Pressed", "Main Menu Ads"})
    for (const auto& l : r.of("log"))
      if (l["text"] == line) expected.push_back(l["t"]);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ads, expected);
  EXPECT_EQ(clipCount(r, "sfx/pause"), 3);
  EXPECT_EQ(clipCount(r, "sfx/resume"), 1);
  int gamePlayLoads = 0;
  for (const auto& s : r.of("scene")) gamePlayLoads += s["name"] == "Game Play";
  EXPECT_EQ(gamePlayLoads, 2);
}

TEST(Program, LeavingTheForegroundPausesWithoutAdsOrSoundAndTheReturnShowsThePopup) {
  const auto dir = scratchFolder("background");
  const std::string text = "1.5 tap 640 400\n7.0 background\n7.5 foreground\n";
  const ProgramRun r =
      runProgram(dir, "--mode TargetMode --seconds 9 --state-at 7.2 --gui-at 8 --script '" +
                          script(dir, "away.txt", text) + "'");
  ASSERT_EQ(r.status, 0) << r.errorText;
  const auto states = r.of("state");
  ASSERT_GE(states.size(), 1u);
  EXPECT_EQ(states[0]["ModeController.isGamePaused"], true);
  EXPECT_EQ(r.messages("ShowAds"), 0);
  EXPECT_EQ(clipCount(r, "sfx/pause"), 0);
  const auto screen = r.widgets(0, "ModeController");
  ASSERT_GE(screen.size(), 3u);
  EXPECT_EQ(screen[2]["texture"], "screen/gamepaused");
}

}  // namespace
}  // namespace swtest

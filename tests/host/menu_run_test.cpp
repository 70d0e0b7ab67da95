// The real program opens in the menu: a mode tapped there loads the match with the loader shown
// meanwhile, the quit dialog's confirm ends the program with status 0 and the choices on disk,
// and --mode still opens a match at once.

#include <gtest/gtest.h>

#include "run_swerve.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A fresh preferences folder per test.
fs::path freshPrefs(const std::string& name) {
  const fs::path dir = scratchPath("prefs-" + name);
  fs::remove_all(dir);
  return dir;
}

fs::path script(const std::string& name, const std::string& lines) {
  const fs::path p = scratchPath(name + ".txt");
  std::ofstream(p) << lines;
  return p;
}

std::vector<json> ofKind(const RunResult& r, const std::string& kind) {
  std::vector<json> out;
  for (const auto& rec : r.records)
    if (rec["kind"] == kind) out.push_back(rec);
  return out;
}

TEST(MenuRun, WithoutSceneTheProgramOpensTheMenu) {
  const RunResult r = runSwerve("--seconds 0.5", freshPrefs("opens"));
  ASSERT_EQ(r.status, 0) << r.errorText;
  const auto scenes = ofKind(r, "scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "Main Menu");
  EXPECT_EQ(ofKind(r, "state").back()["scene"], "Main Menu");
}

TEST(MenuRun, ModeOptionStillOpensTheMatchAtOnce) {
  const RunResult r = runSwerve("--mode RandomMode --seconds 0.5", freshPrefs("mode"));
  ASSERT_EQ(r.status, 0) << r.errorText;
  const auto scenes = ofKind(r, "scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "Game Play");
  EXPECT_EQ(ofKind(r, "state").back()["Constants.CURRENT_MODE"], "RandomMode");
}

TEST(MenuRun, TappedModeLoadsTheMatchWithTheLoaderInItsCorner) {
  // The target button's centre at 2400 x 1080: (640, 750) of the reference screen.
  const auto taps = script("mode", "0.5 tap 1200 1012\n");
  const RunResult r =
      runSwerve("--size 2400x1080 --seconds 1.5 --gui-at 0.5667 --script '" + taps.string() + "'",
                freshPrefs("tap"));
  ASSERT_EQ(r.status, 0) << r.errorText;
  const auto scenes = ofKind(r, "scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "Game Play");
  EXPECT_GT(scenes[1]["t"].get<double>(), 0.55);
  EXPECT_EQ(ofKind(r, "state").back()["Constants.CURRENT_MODE"], "TargetMode");
  // The frame after the choice still shows the menu, with the loader at the bottom left in
  // screen pixels (a 2400 x 1080 screen keeps the scene's 96 x 96).
  const auto gui = ofKind(r, "gui");
  ASSERT_EQ(gui.size(), 1u);
  bool sawLoader = false;
  for (const auto& w : gui[0]["widgets"])
    if (w["object"] == "Loader") {
      sawLoader = true;
      EXPECT_EQ(w["screen"], json::array({10.0, 1080.0 - 96.0 - 10.0, 96.0, 96.0}));
    }
  EXPECT_TRUE(sawLoader);
}

TEST(MenuRun, ConfirmingTheQuitDialogEndsTheProgramWithZeroAndTheChoicesOnDisk) {
  const fs::path prefs = freshPrefs("quit");
  // Sound off, then the back key and the confirm button.
  const auto taps = script("quit", "0.3 tap 72 342\n0.6 key back\n1.0 tap 570 470\n");
  const RunResult r = runSwerve("--seconds 30 --script '" + taps.string() + "'", prefs);
  ASSERT_EQ(r.status, 0) << r.errorText;
  // It ended right after the confirm, long before the 30 seconds.
  EXPECT_LT(r.records.back()["t"].get<double>(), 1.2);
  std::ifstream in(prefs / "prefs.json");
  ASSERT_TRUE(in.good());
  EXPECT_EQ(json::parse(in), (json{{"Sound", "OFF"}, {"Music", "ON"}}));
  EXPECT_FALSE(ofKind(r, "log").empty());
  int quitAds = 0;
  for (const auto& l : ofKind(r, "log")) quitAds += l["text"] == "Quit Ads";
  EXPECT_EQ(quitAds, 1);
}

}  // namespace

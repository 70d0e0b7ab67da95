// A match played through the real program's input on an offscreen screen, twice: once with
// frames that redraw only what changed, once with the whole still world put back every frame.
// Every frame must reach the screen the very same, the HUD's changes, the kick and the ball's
// flight included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "match/constants.h"
#include "match/scene_contract.h"
#include "match/shared_state.h"
#include "platform/core/runtime.h"
#include "platform/host/engine.h"
#include "platform/render/frame_capture.h"
#include "platform/render/renderer.h"
#include "scenes/scenes.h"

namespace {

constexpr int kWidth = 480, kHeight = 300;

struct Played {
  std::vector<std::uint64_t> frames;  // a hash of each frame's pixels
  std::vector<double> times, shares;
  int redrawn = 0;  // frames that drew the still world again
};

std::uint64_t hashOf(const std::vector<std::uint8_t>& pixels) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : pixels) h = (h ^ b) * 1099511628211ull;
  return h;
}

Played play(bool partial) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() /
      ("swerve_partial_redraw_" + std::to_string(::getpid()) + (partial ? "_on" : "_off"));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Past the intro, a kick at the goal at 8 s (1280x800's swipe scaled to this screen), then
  // the next ball's wait.
  std::ofstream(folder / "script.txt") << "1.5 tap 240 150\n8.0 swipe 240 255 217 184 0.15\n";
  sw::HostOptions options;
  options.kind = sw::HostKind::Offscreen;
  options.size = {float(kWidth), float(kHeight)};
  options.scene = names::kGamePlayScene;
  options.seed = 1;
  options.seedGiven = true;
  options.seconds = 13.0;
  options.scriptFile = (folder / "script.txt").string();
  options.traceFile = "/dev/null";
  options.prefsDir = folder.string();
  options.assetDir = SWERVE_TEST_ASSET_DIR;
  resetSharedState();
  Constants::CURRENT_MODE = names::kTargetMode;
  sw::GameSetup setup;
  setup.appName = "Swerve";
  setup.registerScenes = registerScenes;
  Played played;
  {
    sw::Engine engine(options);
    std::string error;
    EXPECT_TRUE(engine.start(setup, error)) << error;
    sw::Renderer* renderer = engine.runtime().findModule<sw::Renderer>();
    if (!renderer) return played;
    renderer->setPartialRedraw(partial);
    while (engine.step()) {
      // After the present: what the next frame starts from.
      played.frames.push_back(hashOf(sw::FrameCapture::readPixels(kWidth, kHeight)));
      played.times.push_back(engine.runtime().time().runTime);
      played.shares.push_back(renderer->stats().repaintedShare);
      played.redrawn += renderer->stats().staticRedrawn;
    }
    engine.finish();
  }
  fs::remove_all(folder);
  return played;
}

TEST(PartialRedrawMatch, EveryFrameOfAMatchWithAKickEqualsTheFrameDrawnWhole) {
  const Played whole = play(false), partial = play(true);
  ASSERT_GT(whole.frames.size(), 500u);
  ASSERT_EQ(partial.frames.size(), whole.frames.size());
  size_t differing = 0, first = 0;
  for (size_t f = 0; f < whole.frames.size(); ++f)
    if (partial.frames[f] != whole.frames[f] && differing++ == 0) first = f;
  EXPECT_EQ(differing, 0u) << "first at " << partial.times[first] << " s";
  // The match really moved on the screen while the camera held still.
  int changing = 0, onlyChanged = 0;
  for (size_t f = 1; f < whole.frames.size(); ++f) {
    changing += whole.frames[f] != whole.frames[f - 1];
    onlyChanged += partial.shares[f] > 0 && partial.shares[f] < 1;
    EXPECT_TRUE(whole.shares[f] == 0 || whole.shares[f] == 1) << whole.times[f] << " s";
  }
  EXPECT_GT(changing, 400);
  EXPECT_GT(onlyChanged, 200) << "too few frames redrew only what changed to tell";
  // The kick moves the camera: the still world is drawn again once it holds still for the
  // next kick.
  EXPECT_GE(partial.redrawn, 2);
}

}  // namespace

// Loading ahead: a scene's resources from the asset index while the running scene goes on, so a
// loading indicator keeps turning; a load that finds everything in happens at once.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/runtime.h"

namespace {

namespace fs = std::filesystem;

// Counts the frames each scene has run and the textures a module was handed ahead.
struct Counter : sw::Module {
  std::vector<std::string> ahead;
  void textureLoadedAhead(const sw::TexturePtr& t) override { ahead.push_back(t->name); }
};

class LoadAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.log().setEcho(false);
    folder = fs::temp_directory_path() / ("swerve-load-ahead-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Textures, a sound and a file that is neither (left alone).
    std::ofstream(folder / sw::Resources::kIndexFile)
        << "menu/bg.png\r\nworld/ball.png\nsfx/kick.wav\nfonts/Sans.ttf\nworld/grass.png";
    rt.resources().setAssetFolder(folder.string());
    rt.resources().setTextureLoader([this](const std::string& name) {
      loads.push_back(name);
      auto t = std::make_shared<sw::Texture>();
      t->width = t->height = 1;
      return t;
    });
    rt.resources().setClipLoader([this](const std::string& name) {
      loads.push_back(name);
      return std::make_shared<sw::AudioClip>();
    });
    rt.registerScene("Menu", [](sw::Scene& s) { s.create("menu"); });
    rt.registerScene("Match", [](sw::Scene& s) { s.create("match"); });
    rt.registerScene("Other", [](sw::Scene& s) { s.create("other"); });
    rt.loadAhead("Menu", "Match");
    counter = &rt.addModule<Counter>();
  }
  void TearDown() override { fs::remove_all(folder); }

  // Frames until the scene named `name` runs (at most `limit`).
  int framesUntil(const std::string& name, int limit = 10) {
    for (int i = 1; i <= limit; ++i) {
      rt.frame(0.02f);
      if (rt.sceneName() == name) return i;
    }
    return -1;
  }

  fs::path folder;
  std::vector<std::string> loads;
  Counter* counter = nullptr;
  sw::Runtime rt;
};

TEST_F(LoadAhead, RequestedLoadShowsTheRunningSceneThenLoadsThenSwitches) {
  rt.loadScene("Menu");
  rt.frame(0.02f);
  rt.loadScene("Match");
  // One frame as the request left it, one that loads (all at once: no budget), then the match.
  rt.frame(0.02f);
  EXPECT_EQ(rt.sceneName(), "Menu");
  EXPECT_TRUE(loads.empty());
  rt.frame(0.02f);
  EXPECT_EQ(rt.sceneName(), "Menu");
  EXPECT_EQ(loads, (std::vector<std::string>{"menu/bg", "world/ball", "sfx/kick", "world/grass"}));
  EXPECT_EQ(counter->ahead, (std::vector<std::string>{"menu/bg", "world/ball", "world/grass"}));
  rt.frame(0.02f);
  EXPECT_EQ(rt.sceneName(), "Match");
  EXPECT_EQ(rt.time().timeSinceLevelLoad, 0.0);

  // Everything is in: later loads happen at once, and nothing is loaded twice.
  rt.loadScene("Menu");
  EXPECT_EQ(framesUntil("Menu"), 1);
  rt.loadScene("Match");
  EXPECT_EQ(framesUntil("Match"), 1);
  EXPECT_EQ(loads.size(), 4u);
}

TEST_F(LoadAhead, OnlyTheLoadFromTheMenuToTheMatchWaits) {
  // The first scene, a reload of the match, the match from another scene, another scene from
  // the menu: all at once.
  rt.loadScene("Match");
  EXPECT_EQ(framesUntil("Match"), 1);
  rt.reloadScene();
  rt.frame(0.02f);
  EXPECT_EQ(rt.time().timeSinceLevelLoad, 0.0);
  rt.loadScene("Other");
  EXPECT_EQ(framesUntil("Other"), 1);
  rt.loadScene("Match");
  EXPECT_EQ(framesUntil("Match"), 1);
  rt.loadScene("Menu");
  EXPECT_EQ(framesUntil("Menu"), 1);
  rt.loadScene("Other");
  EXPECT_EQ(framesUntil("Other"), 1);
  EXPECT_TRUE(loads.empty());
}

TEST_F(LoadAhead, IdleFramesOfTheMenuLoadAheadSoTheChoiceIsImmediate) {
  rt.setLoadAheadBudget(1e-9, 0.0);  // one resource per idle frame
  rt.loadScene("Menu");
  rt.frame(0.02f);
  for (size_t i = 1; i <= 4; ++i) {
    rt.frame(0.02f);
    EXPECT_EQ(loads.size(), i);
  }
  rt.frame(0.02f);
  EXPECT_EQ(loads.size(), 4u);
  rt.loadScene("Match");
  EXPECT_EQ(framesUntil("Match"), 1);
}

TEST_F(LoadAhead, OtherScenesDoNotLoadWhileIdle) {
  rt.setLoadAheadBudget(1.0, 0.0);
  rt.loadScene("Other");
  for (int i = 0; i < 5; ++i) rt.frame(0.02f);
  EXPECT_TRUE(loads.empty());
}

TEST_F(LoadAhead, WithABudgetTheWaitSpreadsOverFrames) {
  rt.setLoadAheadBudget(0.0, 1e-9);  // one resource per waiting frame
  rt.loadScene("Menu");
  rt.frame(0.02f);
  rt.loadScene("Match");
  // One frame as it is, four that load one each, then the match.
  EXPECT_EQ(framesUntil("Match"), 6);
}

TEST_F(LoadAhead, NoIndexMeansNothingToWaitFor) {
  fs::remove(folder / sw::Resources::kIndexFile);
  rt.loadScene("Menu");
  rt.frame(0.02f);
  rt.loadScene("Match");
  EXPECT_EQ(framesUntil("Match"), 1);
}

// A folder crashed the reader, a pipe hung the load and /dev/zero ate memory: each is one
// warning, and nothing to wait for.
TEST_F(LoadAhead, AnIndexThatIsNoRegularFileIsAWarningAndNothingToWaitFor) {
  const fs::path index = folder / sw::Resources::kIndexFile;
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a folder", [&] { fs::create_directories(index / "x"); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0); }},
      {"/dev/zero", [&] { fs::create_symlink("/dev/zero", index); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(index);
    c.make();
    // A runtime reads the index once: a new one for each case.
    sw::Runtime fresh;
    fresh.log().setEcho(false);
    fresh.trace().captureInMemory(true);
    fresh.resources().setAssetFolder(folder.string());
    fresh.registerScene("Menu", [](sw::Scene& s) { s.create("menu"); });
    fresh.registerScene("Match", [](sw::Scene& s) { s.create("match"); });
    fresh.loadAhead("Menu", "Match");
    fresh.loadScene("Menu");
    fresh.frame(0.02f);
    fresh.loadScene("Match");
    fresh.frame(0.02f);
    EXPECT_EQ(fresh.sceneName(), "Match");
    int warnings = 0;
    for (const auto& r : fresh.trace().records())
      warnings += r.value("level", "") == "warning" &&
                  r.value("text", "").find("index.txt") != std::string::npos;
    EXPECT_EQ(warnings, 1);
  }
}

}  // namespace

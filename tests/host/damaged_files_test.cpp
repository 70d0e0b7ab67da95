// The program given damaged files in a copy of its asset folder: a folder, a pipe, a link to
// /dev/zero, a file cut short or with junk after it in the place of a scene's picture or sound
// rejects the scene with exit 3 naming it; the optional files (the advertising settings and
// catalogue, the asset index) only warn. Every run ends by itself within seconds.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "run_swerve.h"

namespace fs = std::filesystem;

namespace {

using Damage = std::function<void(const fs::path&)>;

void cutInHalf(const fs::path& p) {
  fs::resize_file(p, fs::file_size(p) / 2);
}
void appendJunk(const fs::path& p) {
  std::ofstream(p, std::ios::app | std::ios::binary) << std::string(1 << 20, 'j');
}
void makeFolder(const fs::path& p) {
  fs::remove(p);
  fs::create_directories(p / "inside");
}
void makePipe(const fs::path& p) {
  fs::remove(p);
  ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
}
void linkToZero(const fs::path& p) {
  fs::remove(p);
  fs::create_symlink("/dev/zero", p);
}

Damage withoutAtlas(Damage damage) {
  return [damage](const fs::path& p) {
    fs::remove(p.parent_path() / "atlas.bin");
    damage(p);
  };
}

class DamagedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    work = fs::temp_directory_path() / ("swerve-damaged-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
  }
  void TearDown() override { fs::remove_all(work); }

  // A fresh copy of the built assets, with `damage` done to `file` in it.
  fs::path assetsWith(const std::string& file, const Damage& damage) {
    const fs::path assets = work / "assets";
    fs::remove_all(assets);
    fs::copy(SWERVE_ASSET_DIR, assets, fs::copy_options::recursive);
    if (damage) damage(assets / file);
    return assets;
  }
  // A headless run of `scene` over those assets, killed if it has not ended in 30 s.
  RunResult run(const fs::path& assets, const std::string& scene, double seconds = 0.3) {
    return runSwerveIn(work / "prefs", work,
                       "--scene '" + scene + "' --seconds " + std::to_string(seconds) +
                           " --assets '" + assets.string() + "'",
                       30);
  }
  static int linesWith(const RunResult& r, const std::string& level, const std::string& text) {
    int n = 0;
    for (const auto& rec : r.records)
      n += rec.value("level", rec.value("kind", "")) == level &&
           rec.value("text", "").find(text) != std::string::npos;
    return n;
  }

  fs::path work;
};

TEST_F(DamagedFiles, ASceneWhosePictureOrSoundFailsExitsWithThreeNamingIt) {
  struct Case {
    const char* file;
    const char* damage;
    Damage make;
    const char* scene;
    const char* named;
  };
  const Case cases[] = {
      {"world/ball.png", "a folder", makeFolder, "Game Play", "texture 'world/ball'"},
      {"world/ball.png", "a pipe", makePipe, "Game Play", "texture 'world/ball'"},
      {"world/ball.png", "/dev/zero", linkToZero, "Game Play", "texture 'world/ball'"},
      {"world/ball.png", "cut short", cutInHalf, "Game Play", "texture 'world/ball'"},
      {"sfx/kick.ogg", "a folder", makeFolder, "Game Play", "sound 'sfx/kick'"},
      {"sfx/kick.ogg", "a pipe", makePipe, "Game Play", "sound 'sfx/kick'"},
      {"sfx/kick.ogg", "/dev/zero", linkToZero, "Game Play", "sound 'sfx/kick'"},
      {"sfx/kick.ogg", "cut short", cutInHalf, "Game Play", "sound 'sfx/kick'"},
      {"sfx/kick.ogg", "junk after it", appendJunk, "Game Play", "sound 'sfx/kick'"},
      {"menu/bg.png", "cut short", cutInHalf, "Main Menu", "texture 'menu/bg'"},
      // The fonts are read only when the baked atlas is not there.
      {"fonts/DejaVuSans.ttf", "a pipe", withoutAtlas(makePipe), "Main Menu",
       "DejaVuSans.ttf' is damaged"},
      {"fonts/DejaVuSans.ttf", "/dev/zero", withoutAtlas(linkToZero), "Main Menu",
       "DejaVuSans.ttf' is damaged"},
      {"fonts/DejaVuSans-Bold.ttf", "a folder", withoutAtlas(makeFolder), "Main Menu",
       "DejaVuSans-Bold.ttf' is damaged"},
      // Art taken by name after the load, checked at it all the same.
      {"btnScore.png", "missing", [](const fs::path& p) { fs::remove(p); }, "Game Play",
       "texture 'btnScore'"},
      {"backButton.png", "cut short", cutInHalf, "Game Play", "texture 'backButton'"},
      {"Loader/7.png", "missing", [](const fs::path& p) { fs::remove(p); }, "Main Menu",
       "texture 'Loader/7'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.damage);
    const RunResult r = run(assetsWith(c.file, c.make), c.scene);
    EXPECT_EQ(r.status, 3) << r.errorText;
    EXPECT_GE(linesWith(r, "error", c.named), 1);
  }
}

// Files the game can do without: a warning, and the run goes on.
TEST_F(DamagedFiles, AnOptionalFileThatFailsIsAWarning) {
  struct Case {
    const char* file;
    const char* damage;
    Damage make;
    const char* says;
  };
  const auto write = [](const char* text) {
    return [text](const fs::path& p) { std::ofstream(p) << text; };
  };
  const Case cases[] = {
      {"ads/settings.json", "a folder", makeFolder, "settings.json' cannot be read"},
      {"ads/settings.json", "a pipe", makePipe, "settings.json' cannot be read"},
      {"ads/settings.json", "/dev/zero", linkToZero, "settings.json' cannot be read"},
      {"ads/native_catalogue.json", "a pipe", makePipe, "native_catalogue.json' cannot be read"},
      {"ads/native_catalogue.json", "/dev/zero", linkToZero,
       "native_catalogue.json' cannot be read"},
      {"fonts/atlas.bin", "/dev/zero", linkToZero, "baked font atlas"},
      // Paths stay inside the asset folder.
      {"ads/settings.json", "a catalogue outside",
       write(R"({"native": {"catalogue": "../../../../../dev/zero"}})"), "is refused"},
      {"ads/native_catalogue.json", "an image outside",
       write(R"({"placements": {"SWERVE_MENU_NATIVE": [{"title": "T", "icon": "asset:../../etc/x",
              "cover": "asset:ads/../../../x"}]}})"),
       "is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.damage);
    const RunResult r = run(assetsWith(c.file, c.make), "Main Menu", 3);
    EXPECT_EQ(r.status, 0) << r.errorText;
    EXPECT_GE(linesWith(r, "warning", c.says), 1);
  }
}

// Advertisement images are read with the scene; one that cannot be shown is said once a run.
TEST_F(DamagedFiles, AnAdvertisementImageThatFailsIsSaidOnce) {
  const RunResult r = run(assetsWith("ads/house/volt_boots.png", cutInHalf), "Main Menu", 8);
  EXPECT_EQ(r.status, 0) << r.errorText;
  EXPECT_EQ(linesWith(r, "warning", "Advertisement images 'ads/house/volt_boots'"), 1);
  EXPECT_EQ(linesWith(r, "warning", "volt_boots.png' is not a readable picture"), 1);
}

}  // namespace

// The scene is checked when it loads: missing content rejects it with an error that names
// what is missing, instead of a crash or a silent match later.

#include "scenes/scene_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_play_fixture.h"
#include "match/rotate_around.h"
#include "platform/physics/collider.h"

namespace swtest {
namespace {

// Loads scenes that lack something and expects the load to fail with errors naming what is gone.
// One test empties the asset folder and reads the fixture's error list. The other runs a table of
// cases through problemsAfter, which builds a good scene, damages one part and hands back the
// failures the check recorded. Both drive a load and one frame before looking, and both expect no
// current scene afterwards.
class SceneCheckTest : public GamePlayFixture {
 protected:
  // Builds "Game Play", spoils it with `spoil`, checks it again and returns what the check
  // found.
  std::vector<std::string> problemsAfter(const std::function<void(sw::Scene&)>& spoil) {
    std::vector<std::string> found;
    // The builder captures locals by reference, so it must run before this method returns; the
    // load and frame below see to that. Each case registers the same name again with its own
    // damage.
    rt.registerScene("Spoilt", [&](sw::Scene& s) {
      GamePlayScene::build(s);
      // The scene must be clean before it is damaged, or a failure from the build itself could
      // pass for the one the case expects.
      EXPECT_TRUE(s.failures().empty()) << ::testing::PrintToString(s.failures());
      spoil(s);
      SceneCheck::run(s, {});
      // Copied out here because a rejected scene is gone after the frame, and its failures with
      // it.
      found = s.failures();
    });
    rt.loadScene("Spoilt");
    rt.frame(kDt);
    return found;
  }
};

// Both lookups are dereferenced unchecked, so call this only while the main camera still has its
// name and its controller.
GameController& controllerOf(sw::Scene& s) {
  return *s.find(names::kMainCamera)->get<GameController>();
}

// A match on part of one problem is enough, so further problems caused by the same damage do not
// fail a case.
bool mentions(const std::vector<std::string>& problems, const std::string& text) {
  for (const std::string& p : problems)
    if (p.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(SceneCheckTest, MissingArtAndSoundsRejectTheSceneNamingThem) {
  const auto empty = std::filesystem::temp_directory_path() / "swerve_scene_check_empty";
  std::filesystem::create_directories(empty);
  rt.resources().setAssetFolder(empty.string());
  rt.loadScene(names::kGamePlayScene);
  rt.frame(kDt);
  EXPECT_EQ(rt.scene(), nullptr);
  EXPECT_TRUE(rt.quitRequested());
  const auto errs = errors();
  ASSERT_FALSE(errs.empty());
  // Joined into one string, so a name counts whichever error carries it.
  std::string all;
  for (const auto& e : errs) all += e;
  for (const char* name : {"countdown/3", "countdown/ready", "world/grass_stripes", "popups/goal",
                           "sfx/kick", "sfx/whistle_long", "music/loop", "swerve_assets"})
    EXPECT_NE(all.find(name), std::string::npos) << name;
  std::filesystem::remove_all(empty);
}

struct Spoil {
  const char* what;
  std::function<void(sw::Scene&)> spoil;
  // Must be specific enough to tell cases apart: the mode controller's name and tag read the same,
  // so those fragments include "named" or "tagged".
  const char* named;
};

TEST_F(SceneCheckTest, EachMissingPieceIsNamed) {
  const Spoil cases[] = {
      {"music object renamed", [](sw::Scene& s) { s.find(names::kBgMusic)->setName("Music"); },
       "'BgMusic'"},
      {"mode controller renamed",
       [](sw::Scene& s) { s.find(names::kModeControllerObject)->setName("Modes"); },
       "named 'ModeController'"},
      {"mode controller untagged",
       [](sw::Scene& s) { s.find(names::kModeControllerObject)->setTag("Untagged"); },
       "tagged 'ModeController'"},
      {"ads object renamed", [](sw::Scene& s) { s.find(names::kGameObjectAds)->setName("Ads"); },
       "'GameObjectAds'"},
      {"six spawn points", [](sw::Scene& s) { controllerOf(s).spawnPoints.resize(6); }, "has 6"},
      {"no ball template", [](sw::Scene& s) { controllerOf(s).ball.reset(); },
       "ball template is missing"},
      {"ball spins before the kick",
       [](sw::Scene& s) { controllerOf(s).ball->get<RotateAround>()->setEnabled(true); },
       "disabled RotateAround"},
      {"ball untagged", [](sw::Scene& s) { controllerOf(s).ball->setTag("Untagged"); },
       "not tagged 'Ball'"},
      {"no miss popup",
       [](sw::Scene& s) { controllerOf(s).ball->get<HowBouncy>()->misspopup.reset(); },
       "HowBouncy.misspopup"},
      {"no kick sound", [](sw::Scene& s) { controllerOf(s).kick.reset(); }, "GameController.kick"},
      {"no countdown image", [](sw::Scene& s) { controllerOf(s).timeGoTex[2].reset(); },
       "GameController.timeGoTex[2]"},
      {"large target is the medium one",
       [](sw::Scene& s) { controllerOf(s).target = controllerOf(s).med_target; }, "'TargetLarge'"},
      {"no mode controller field", [](sw::Scene& s) { controllerOf(s).modeController.reset(); },
       "GameController.modeController"},
      {"goal volume renamed",
       [](sw::Scene& s) {
         for (const auto& o : s.objects())
           if (o->name() == names::kGoalVolume) o->setName("Mouth");
       },
       "trigger volume named 'Goal'"},
      {"net made a trigger",
       [](sw::Scene& s) {
         // Several net bodies share this name, so all of them become triggers; one left solid
         // could still satisfy the check.
         for (const auto& o : s.objects())
           if (o->name() == names::kNet) o->get<sw::Collider>()->isTrigger = true;
       },
       "solid body named 'velk'"},
      {"camera renamed", [](sw::Scene& s) { s.find(names::kMainCamera)->setName("Eye"); },
       "no match camera"},
  };
  for (const Spoil& c : cases) {
    SCOPED_TRACE(c.what);
    const auto problems = problemsAfter(c.spoil);
    EXPECT_TRUE(mentions(problems, c.named)) << ::testing::PrintToString(problems);
    EXPECT_EQ(rt.scene(), nullptr);
  }
}

}  // namespace
}  // namespace swtest

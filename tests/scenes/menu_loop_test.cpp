// The whole loop on an offscreen GL context: start in the menu, choose each mode by a tap, play,
// go back to the menu, choose again. After every round trip the menu holds the same objects,
// audio sources and playing voices, and the GPU the same textures and meshes: nothing leaks.

#include <gtest/gtest.h>

#include "game_play_fixture.h"
#include "offscreen_fixture.h"
#include "platform/audio/audio.h"

namespace swtest {
namespace {

struct Counts {
  size_t objects;
  int sources;
  int voices;
  int textures;
  int meshes;
  size_t resources;
  bool operator==(const Counts&) const = default;
};

void PrintTo(const Counts& c, std::ostream* os) {
  *os << "objects " << c.objects << ", sources " << c.sources << ", voices " << c.voices
      << ", textures " << c.textures << ", meshes " << c.meshes << ", resources " << c.resources;
}

class MenuLoop : public Offscreen<GamePlayFixture> {
 protected:
  // A tap at a reference position (1280 x 800, origin top-left), as a finger would.
  void tapAt(sw::Vec2 ref) {
    const sw::Vec2 s = rt.screenSize();
    tap({ref.x * s.x / 1280.0f, s.y - ref.y * s.y / 800.0f});
  }
  // Runs frames until `scene` runs; false when it does not come.
  bool until(const char* scene, int limit = 600) {
    for (int i = 0; i < limit && rt.sceneName() != scene; ++i) step();
    return rt.sceneName() == scene;
  }
  Counts counts() {
    auto& audio = rt.module<sw::Audio>();
    int voices = 0;
    for (int slot = 0; slot < 256; ++slot)
      voices += audio.backend().clipPlaying(slot) || audio.backend().oneShotsPlaying(slot);
    return {
        scene().objects().size(),     audio.sourceCount(),        voices,
        renderer->uploadedTextures(), renderer->uploadedMeshes(), rt.resources().textures().size()};
  }
};

TEST_F(MenuLoop, EveryModeAndBackAgainLeavesNothingBehind) {
  resetSharedState();
  // The way back from a match that needs no game over: the back key, on Android.
  rt.platform().android = true;
  ASSERT_NO_FATAL_FAILURE(load(names::kMainMenuScene));
  step(5);
  const struct {
    const char* mode;
    sw::Vec2 button;
  } modes[] = {{names::kTimeAttackMode, {275, 750}},
               {names::kTargetMode, {640, 750}},
               {names::kRandomMode, {1010, 750}}};
  std::vector<Counts> atMenu;
  for (int round = 0; round < 2; ++round) {
    for (const auto& m : modes) {
      tapAt(m.button);
      if (atMenu.empty()) {
        // The first match waits for its art: the frame after the choice shows the loader's
        // volt spokes in the bottom-left corner (96 x 96 at 10 pixels from the edges).
        step();
        ASSERT_EQ(rt.sceneName(), names::kMainMenuScene);
        const auto p = pixels();
        int volt = 0;
        for (int y = kHeight - 106; y < kHeight - 10; ++y)
          for (int x = 10; x < 106; ++x) {
            const Rgb c = at(p, x, y);
            volt += c.r > 150 && c.g > 200 && c.b < 110;
          }
        EXPECT_GT(volt, 200) << "the loader is not seen";
      }
      ASSERT_TRUE(until(names::kGamePlayScene)) << m.mode;
      EXPECT_EQ(Constants::CURRENT_MODE, m.mode);
      // Past the intro skip and the countdown, with a ball in play.
      stepSeconds(1.5f);
      tapAt({640, 400});
      stepSeconds(3.0f);
      sw::InputEvent back;
      back.type = sw::InputEventType::Key;
      back.key = sw::kKeyBack;
      input().pushEvent(back);
      ASSERT_TRUE(until(names::kMainMenuScene)) << m.mode;
      EXPECT_EQ(rt.time().timeScale, 1.0f);
      step(10);
      atMenu.push_back(counts());
    }
  }
  // The first round (each mode once) loads and uploads what the matches need for good; every
  // later trip comes back to the same.
  const size_t firstRound = std::size(modes) - 1;
  for (size_t i = firstRound + 1; i < atMenu.size(); ++i)
    EXPECT_EQ(atMenu[i], atMenu[firstRound]) << "round trip " << i;
  EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

// Each mode played from the menu and left through its own screens: time attack and random to
// their game over and its main-menu button, the target mode through the pause popup's.
TEST_F(MenuLoop, EachModeToItsEndAndBackThroughTheGameScreen) {
  resetSharedState();
  ASSERT_NO_FATAL_FAILURE(load(names::kMainMenuScene));
  step(5);
  enum class Leave { GameOver, Pause };
  const struct {
    const char* mode;
    sw::Vec2 button;
    Leave leave;
    float gameSeconds;  // at most, until game over
  } modes[] = {{names::kTimeAttackMode, {275, 750}, Leave::GameOver, 250.0f},
               {names::kTargetMode, {640, 750}, Leave::Pause, 0.0f},
               {names::kRandomMode, {1010, 750}, Leave::GameOver, 250.0f}};
  std::vector<Counts> atMenu;
  for (int round = 0; round < 2; ++round) {
    for (const auto& m : modes) {
      tapAt(m.button);
      ASSERT_TRUE(until(names::kGamePlayScene)) << m.mode;
      stepSeconds(1.5f);
      tapAt({640, 400});
      stepSeconds(6.0f);
      if (m.leave == Leave::GameOver) {
        // Long frames (a third of a second of game time each) to the end of the match.
        for (int i = 0; i < int(m.gameSeconds * 3.0f) && !ModeControllerShared::isGameOver; ++i)
          rt.frame(1.0f / 3.0f);
        ASSERT_TRUE(ModeControllerShared::isGameOver) << m.mode;
        step(5);
        tapAt({240, 500});  // the game-over popup's main-menu button
      } else {
        tapAt({1202, 722});  // pause
        step(5);
        ASSERT_TRUE(ModeControllerShared::isGamePaused) << m.mode;
        tapAt({290, 500});  // the pause popup's main-menu button
      }
      ASSERT_TRUE(until(names::kMainMenuScene)) << m.mode;
      EXPECT_EQ(rt.time().timeScale, 1.0f) << m.mode;
      step(10);
      atMenu.push_back(counts());
    }
  }
  const size_t firstRound = std::size(modes) - 1;
  for (size_t i = firstRound + 1; i < atMenu.size(); ++i)
    EXPECT_EQ(atMenu[i], atMenu[firstRound]) << "round trip " << i;
  EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

}  // namespace
}  // namespace swtest

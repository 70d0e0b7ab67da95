// The Android back key in a paused match: the real "Game Play" and its real mode controller,
// with the mode controller's per-frame step before the match camera's and after it. Either
// way the menu comes with time running.

#include <gtest/gtest.h>

#include "game_screen_fixture.h"

namespace swtest {
namespace {

// The object whose behaviours take their per-frame steps last.
class BackKeyInAPausedMatch : public GameScreenFixture,
                              public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    rt.registerScene(names::kGamePlayScene, [last = std::string(GetParam())](sw::Scene& s) {
      GamePlayScene::build(s);
      sw::SceneObject* o = s.find(last);
      ASSERT_NE(o, nullptr) << last;
      s.moveToEnd(*o);
    });
    rt.platform().android = true;
  }
  // Where an object stands in scene order.
  size_t orderOf(const std::string& name) {
    const auto& all = scene().objects();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i]->name() == name) return i;
    return all.size();
  }
};

TEST_P(BackKeyInAPausedMatch, LeavesForTheMenuWithTheTimeScaleAtOne) {
  ASSERT_NO_FATAL_FAILURE(startMatch());
  EXPECT_NE(orderOf(names::kModeControllerObject) < orderOf(names::kMainCamera),
            std::string(GetParam()) == names::kModeControllerObject);
  tapButton(Buttons::pause);
  step(3);
  ASSERT_TRUE(ModeController::isGamePaused);
  ASSERT_EQ(rt.time().timeScale, 0.0f);

  input().pushEvent({sw::InputEventType::Key, 0, {0, 0}, sw::kKeyBack});
  step();
  EXPECT_EQ(rt.sceneName(), names::kGamePlayScene) << "the load takes effect in the next frame";
  step();
  ASSERT_EQ(rt.sceneName(), names::kMainMenuScene);
  EXPECT_EQ(rt.time().timeScale, 1.0f);
  const double at = rt.time().time;
  step(5);
  EXPECT_GT(rt.time().time, at) << "the menu's waits and its loader run";
}

INSTANTIATE_TEST_SUITE_P(EitherObjectOrder, BackKeyInAPausedMatch,
                         ::testing::Values(names::kMainCamera, names::kModeControllerObject),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param) == names::kModeControllerObject
                                      ? std::string("ModeControllerLast")
                                      : std::string("MatchCameraLast");
                         });

}  // namespace
}  // namespace swtest

// "TAP TO SKIP" shows exactly while a tap would still cut the intro short: from the first frame
// to the end of the skip window, and never again once a tap has skipped.

#include <gtest/gtest.h>

#include <string>

#include "game_play_fixture.h"
#include "match/intro_skip.h"

namespace swtest {
namespace {

class IntroSkipHintTest : public GamePlayFixture {
 protected:
  // The hint's text was drawn in the last drawing pass.
  bool hintShown() {
    for (const auto& w : rt.module<sw::Gui>().traceWidgets())
      if (w["object"] == "Intro Skip Hint" && w["kind"] == "label" && w["text"] == "TAP TO SKIP")
        return true;
    return false;
  }
  // Runs until the scene's clock has reached `seconds`.
  void runTo(double seconds) {
    while (rt.time().timeSinceLevelLoad < seconds) step();
  }
};

TEST_F(IntroSkipHintTest, ShowsUntilTheWindowEndsAndATapThenNoLongerSkips) {
  ASSERT_NO_FATAL_FAILURE(load());
  EXPECT_TRUE(hintShown()) << "not in the first frame";
  runTo(kIntroSkipSeconds - 0.1);
  EXPECT_TRUE(hintShown()) << "gone before the window ends";
  runTo(kIntroSkipSeconds);
  EXPECT_FALSE(hintShown()) << "still shown once a tap no longer skips";
  tap({640.0f, 400.0f});
  EXPECT_FALSE(Constants::SHOULD_SKIP) << "a tap after the hint went still skipped the intro";
  EXPECT_FALSE(hintShown());
}

TEST_F(IntroSkipHintTest, GoesWithTheTapThatSkips) {
  ASSERT_NO_FATAL_FAILURE(load());
  stepSeconds(2.0f);
  ASSERT_TRUE(hintShown());
  tap({640.0f, 400.0f});
  ASSERT_TRUE(Constants::SHOULD_SKIP) << "a tap inside the window did not skip";
  EXPECT_FALSE(hintShown());
  stepSeconds(1.0f);
  EXPECT_FALSE(hintShown()) << "the hint came back after the skip";
}

}  // namespace
}  // namespace swtest

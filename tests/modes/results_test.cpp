// The game-over popup's results: the mode's best under the score, and "NEW BEST!" with its
// call only when the match beat the best stored before it.

#include <algorithm>

#include "game_screen_fixture.h"
#include "platform/core/prefs.h"

namespace swtest {
namespace {

class Results : public GameScreenFixture {};

TEST_F(Results, NewBestOnlyWhenTheStoredBestWasBeaten) {
  struct Case {
    int storedBest;
    int score;
    bool beaten;
  };
  const Case cases[] = {
      {0, 0, false},      // nothing scored, nothing stored
      {0, 30, true},      // the first score of the mode
      {120, 120, false},  // equal is not beaten
      {120, 130, true},  {200, 130, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.storedBest) + " then " + std::to_string(c.score));
    rt.prefs().setInt(names::kTargetHigh, c.storedBest);
    ASSERT_NO_FATAL_FAILURE(startMatch());
    // Five misses from the half-full bar end a "TargetMode" match.
    for (int miss = 0; miss < 4; ++miss) raise(HowBouncy::miss);
    GameController::score = c.score;
    const size_t from = mark();
    raise(HowBouncy::miss);
    ASSERT_TRUE(ModeController::isGameOver);

    const int best = std::max(c.storedBest, c.score);
    EXPECT_TRUE(shows("text", "BEST: " + std::to_string(best) + " PTS"));
    EXPECT_EQ(shows("texture", "screen/new_best"), c.beaten);
    EXPECT_EQ(rt.prefs().getInt(names::kTargetHigh), best);
    // The call follows the game-over jingle.
    stepSeconds(1.5f);
    const std::vector<std::string> clips = clipsSince(from);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "sfx/game_over"), 1);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "sfx/new_best"), c.beaten ? 1 : 0);
    // The popup's own widgets stand where they did.
    EXPECT_TRUE(shows("text", "YOUR SCORE IS " + std::to_string(c.score) + " PTS"));
    EXPECT_TRUE(shows("texture", "screen/gameover"));
  }
}

}  // namespace
}  // namespace swtest

// The rules of each mode on the real "Game Play" scene: the bar and the clock answer the
// outcomes the ball raises, and the match ends by each mode's own rule, storing a beaten best.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game_screen_fixture.h"

namespace swtest {
namespace {

// Checks how hits, misses, clock hits and passing time change the bar (ModeController::prog) or
// the clock (rem_time), and when each mode ends a match and stores a best score. Some outcomes
// come from real shots; most are HowBouncy flags held up for one frame by raise(), which then runs
// a second frame. To reach an ending quickly, tests write the bar or the clock directly, after the
// match has started, since starting one sets them. Statics outlive a match, and some tests plant a
// stale value to see that the next match resets it or leaves it alone.
class ModeRules : public GameScreenFixture {
 protected:
  // The mode is written before startMatch() because the scene picks its targets, bar and best
  // score by it while being set up.
  void newMatch(const char* mode) {
    Constants::CURRENT_MODE = mode;
    Constants::SHOULD_SKIP = false;
    startMatch();
  }
  // The final-countdown clips played since `from`, as seconds left ("sfx/final_count_7" is 7).
  std::vector<int> countdownSince(size_t from) {
    // Finding the prefix at position 0 means the clip starts with it; what follows is read as a
    // number, so "sfx/final_count_12" gives 12. Other clips are passed over.
    std::vector<int> out;
    const std::string prefix = "sfx/final_count_";
    for (const std::string& clip : clipsSince(from))
      if (clip.rfind(prefix, 0) == 0) out.push_back(std::stoi(clip.substr(prefix.size())));
    return out;
  }
  // Counts writes, not changes, so storing the same value again would show up too.
  int prefWritesSince(size_t from, const std::string& key) {
    int n = 0;
    for (const auto& r : records("prefs", from)) n += r.value("key", "") == key;
    return n;
  }
  // Counts downwards with both ends included: range(12, 9) is 12, 11, 10, 9.
  static std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int k = from; k >= to; --k) v.push_back(k);
    return v;
  }
};

TEST_F(ModeRules, TargetModeFiveMissesInARowEndTheMatch) {
  rt.prefs().setInt(names::kTargetHigh, 0);
  ASSERT_NO_FATAL_FAILURE(newMatch(names::kTargetMode));
  EXPECT_EQ(ModeController::prog, 640.0f);
  const size_t from = mark();
  std::vector<float> bar;
  for (int shot = 0; shot < 5; ++shot) {
    ASSERT_TRUE(untilKickable()) << "shot " << shot;
    ASSERT_NO_FATAL_FAILURE(missWide());
    ASSERT_TRUE(untilOutcome());
    bar.push_back(ModeController::prog);
  }
  // Each miss takes 128 from the starting 640, and the match ends when the bar reaches 0.
  EXPECT_EQ(bar, (std::vector<float>{512, 384, 256, 128, 0}));
  EXPECT_TRUE(ModeController::isGameOver);
  EXPECT_FALSE(Constants::SHOULD_SKIP);
  EXPECT_EQ(logsSince(from, "GAME OVER"), 1);
  EXPECT_EQ(messagesSince(from, names::kShowAds), 1);
  EXPECT_EQ(prefWritesSince(from, names::kTargetHigh), 0) << "a score of 0 beats nothing";
  // The kick gate is closed.
  ASSERT_TRUE(untilKickable());
  // untilKickable() has just confirmed that a ball is ready, so a refused kick can only be blamed
  // on the finished match.
  swipe({0.0f, 180.0f});
  EXPECT_FALSE(GamePlayProbe::kicked(gc()));
}

TEST_F(ModeRules, TargetModeHitsAndMissesMoveTheBarAndAReplayedMissIsForgiven) {
  ASSERT_NO_FATAL_FAILURE(newMatch(names::kTargetMode));
  // Looked up after newMatch(), because the object belongs to the scene of the current match.
  sw::SceneObject& modes = object(names::kModeControllerObject);
  struct Step {
    const char* what;
    std::function<void()> act;
    float bar;
    bool repp;
  };
  // The steps run in order on one match, and each expected bar builds on the one before. The first
  // hit lifts 640 to 768; a miss after a replay costs nothing. A hit after a replay still adds
  // 128, giving 896, but leaves repp set, so the next miss is forgiven and clears it. Goals and
  // clock hits leave the bar alone, and the last miss brings it back to 768.
  const Step steps[] = {
      {"hit", [&] { raise(HowBouncy::istarget); }, 768, false},
      {"replay, then a replayed miss",
       [&] {
         rt.sendMessage(modes, names::kReplayMessage, "");
         raise(HowBouncy::miss);
       },
       768, false},
      {"replay, then a replayed hit",
       [&] {
         rt.sendMessage(modes, names::kReplayMessage, "");
         raise(HowBouncy::istarget);
       },
       896, true},
      {"a real miss after it is forgiven too", [&] { raise(HowBouncy::miss); }, 896, false},
      {"goal", [&] { raise(HowBouncy::oioi); }, 896, false},
      {"clock", [&] { raise(HowBouncy::isclok); }, 896, false},
      {"miss", [&] { raise(HowBouncy::miss); }, 768, false},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(ModeController::prog, s.bar) << s.what;
    EXPECT_EQ(ModeControllerProbe::repp(mc()), s.repp) << s.what;
  }
  // Full: a hit leaves it full and still shows the label.
  ModeController::prog = 1280.0f;
  raise(HowBouncy::istarget);
  EXPECT_EQ(ModeController::prog, 1280.0f);
  EXPECT_TRUE(ModeControllerProbe::tenper(mc()));
  // A hit and a miss in one frame at 128: the hit first, and the match goes on.
  ModeController::prog = 128.0f;
  // Both flags are set by hand because raise() takes only one. Hit first, the bar goes 128, 256,
  // 128; miss first, it would touch 0 and end the match.
  HowBouncy::istarget = HowBouncy::miss = true;
  step();
  HowBouncy::istarget = HowBouncy::miss = false;
  EXPECT_EQ(ModeController::prog, 128.0f);
  EXPECT_FALSE(ModeController::isGameOver);
}

TEST_F(ModeRules, RandomModeDrainsOnlyInPlayAndBonusHitsFillUpToFull) {
  // Uses load() and not newMatch(), so that the bar can be watched before play begins.
  Constants::CURRENT_MODE = names::kRandomMode;
  ASSERT_NO_FATAL_FAILURE(load());
  EXPECT_EQ(ModeController::prog, 1280.0f);
  stepSeconds(3.0f);
  EXPECT_EQ(ModeController::prog, 1280.0f) << "waiting for the countdown";
  ASSERT_NO_FATAL_FAILURE(newMatch(names::kRandomMode));
  stepSeconds(3.0f);
  const float drained = ModeController::prog;
  // Three drains of 10.67 leave 1247.99; the tolerance allows one drain more or less, depending on
  // where in a second the wait starts.
  EXPECT_NEAR(drained, 1280.0f - 3 * 10.67f, 10.68f);

  struct Hold {
    const char* what;
    std::function<void(bool)> set;
  };
  const Hold holds[] = {
      {"paused", [&](bool on) { tapButton(on ? Buttons::pause : Buttons::resume); }},
      {"a replay", [](bool on) { GameController::isreplay = on; }},
      {"the camera choice", [](bool on) { GameController::showReplyCams = on; }},
  };
  // The bar is read after the hold is switched on, since tapping pause takes frames of its own.
  // Three seconds would otherwise cost about 32. Each hold is lifted again so that the next one is
  // tested alone.
  for (const Hold& h : holds) {
    h.set(true);
    const float at = ModeController::prog;
    stepSeconds(3.0f);
    EXPECT_EQ(ModeController::prog, at) << h.what;
    h.set(false);
  }
  ModeController::prog = 1200.0f;
  // In this mode isclok stands for the bonus hit and fills the bar, whereas target mode ignores
  // the same flag.
  raise(HowBouncy::isclok);
  EXPECT_EQ(ModeController::prog, 1280.0f);
}

TEST_F(ModeRules, TimeAttackClockHitsAddTenSecondsAndEachFinalSecondSoundsOnce) {
  ASSERT_NO_FATAL_FAILURE(newMatch(names::kTimeAttackMode));
  const float before = mc().rem_time;
  raise(HowBouncy::isclok);
  // raise() runs two frames, about 0.03 s of clock time, which the tolerance covers.
  EXPECT_NEAR(mc().rem_time, before + 10.0f, 0.05f) << "above the start value too";

  // Down to 9 s left, then a clock hit lifts it to 19 s: the clips run again from 12.
  mc().rem_time = 13.5f;
  const size_t from = mark();
  // The clock goes from 13.5 to 9.1, so the whole seconds 12, 11, 10 and 9 each come up once.
  stepSeconds(4.4f);
  EXPECT_EQ(countdownSince(from), range(12, 9));
  raise(HowBouncy::isclok);
  const size_t again = mark();
  // About 19 s are left after the clock hit, so 25 s run well past the end and would reveal a
  // game-over clip that repeats.
  stepSeconds(25.0f);
  EXPECT_EQ(countdownSince(again), range(12, 1));
  EXPECT_TRUE(ModeController::isGameOver);
  // Unlike target mode, time attack ends with neither the "GAME OVER" log line nor a show-ads
  // message.
  EXPECT_EQ(logsSince(from, "GAME OVER"), 0);
  EXPECT_EQ(messagesSince(from, names::kShowAds), 0);
  const auto clips = clipsSince(from);
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "sfx/game_over"), 1);
  EXPECT_EQ(ModeController::cd_num, 1);

  // The next match plays all twelve again, though the last one ended on 1.
  ASSERT_NO_FATAL_FAILURE(newMatch(names::kTimeAttackMode));
  EXPECT_EQ(ModeController::cd_num, 0);
  ModeController::cd_num = 12;  // as a match left at twelve seconds would
  ASSERT_NO_FATAL_FAILURE(newMatch(names::kTimeAttackMode));
  // A leftover cd_num of 12 would make the first clip look already played. From 12.9 to 12.4 only
  // the second 12 comes up, so exactly that clip must sound.
  mc().rem_time = 12.9f;
  const size_t next = mark();
  stepSeconds(0.5f);
  EXPECT_EQ(countdownSince(next), range(12, 12));
}

TEST_F(ModeRules, TheClockRunsAtOneSecondASecondAndReadsTwoDigitSeconds) {
  ASSERT_NO_FATAL_FAILURE(newMatch(names::kTimeAttackMode));
  const float start = mc().rem_time;
  stepSeconds(10.0f);
  // If both passes took time off, ten seconds of play would cost twenty.
  EXPECT_NEAR(start - mc().rem_time, 10.0f, 0.05f) << "two GUI passes take one frame's time";
  // Seconds are cut, not rounded: 65.6 reads 01 : 05, not 01 : 06. The step() redraws the text
  // with the new value.
  mc().rem_time = 65.6f;
  step();
  EXPECT_TRUE(shows("text", "01 : 05"));
  mc().rem_time = 9.6f;
  step();
  EXPECT_TRUE(shows("text", "00 : 09"));
}

TEST_F(ModeRules, BestScoresAreReadAtSetUpAndOnlyAStrictlyGreaterScoreIsStored) {
  struct Case {
    const char* mode;
    const char* key;
    int best;
    int score;
    bool stored;
  };
  const Case cases[] = {
      {names::kTargetMode, names::kTargetHigh, 300, 301, true},
      {names::kTargetMode, names::kTargetHigh, 300, 300, false},
      {names::kRandomMode, names::kRandomHigh, 0, 10, true},
      {names::kTimeAttackMode, names::kTimeHigh, 500, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.score));
    // The stored best must be in place before the match starts, as it is read once during set-up.
    rt.prefs().setInt(c.key, c.best);
    ASSERT_NO_FATAL_FAILURE(newMatch(c.mode));
    EXPECT_EQ(ModeControllerProbe::high(mc()), c.best) << "shown as BEST:";
    EXPECT_TRUE(shows("text", std::to_string(c.best) + " PTS"));
    GameController::score = c.score;
    const size_t from = mark();
    if (Constants::CURRENT_MODE == names::kTargetMode) {
      // One miss takes the last 128 and ends the match.
      ModeController::prog = 128.0f;
      raise(HowBouncy::miss);
    } else if (Constants::CURRENT_MODE == names::kRandomMode) {
      ModeController::prog = 0.0f;
      // A little over one second, so that the once-a-second drain is sure to come round and find
      // the bar empty.
      stepSeconds(1.1f);
    } else {
      // One frame takes the clock from 1.01 to about 0.99, and the match ends as it drops below 1,
      // not at 0.
      mc().rem_time = 1.01f;
      step();
    }
    ASSERT_TRUE(ModeController::isGameOver);
    // The mark was taken after the test's own setInt(), so only the game's writes count. A score
    // equal to the best, 300 against 300, must cause none.
    EXPECT_EQ(prefWritesSince(from, c.key), c.stored ? 1 : 0);
    EXPECT_EQ(rt.prefs().getInt(c.key), c.stored ? c.score : c.best);
    EXPECT_EQ(ModeControllerProbe::high(mc()), c.best) << "the new best shows from the next match";
  }
}

TEST_F(ModeRules, ModesArrangeTheirTargetsAndAnUnknownModeGetsNoRules) {
  struct Case {
    const char* mode;
    bool large, medium, small, clock, bonus;
  };
  // As each match opens, before the first ball: the large target always; the others by mode
  // (time attack shows the one object of its first ball).
  const Case cases[] = {
      {names::kTargetMode, true, true, true, false, false},
      {names::kRandomMode, true, false, true, false, true},
      {"CurrentMode", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Constants::CURRENT_MODE = c.mode;
    // Planted before each load: the known modes overwrite it, the unknown one must leave it. The
    // check after the loop sees only the last load, so the unknown mode has to stay last.
    ModeController::prog = 5.0f;
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_EQ(object(names::kTargetLarge).activeSelf(), c.large);
    EXPECT_EQ(object(names::kTargetMedium).activeSelf(), c.medium);
    EXPECT_EQ(object(names::kTargetSmall).activeSelf(), c.small);
    EXPECT_EQ(object(names::kTargetClock).activeSelf(), c.clock);
    EXPECT_EQ(object(names::kPlusTen).activeSelf(), c.bonus);
  }
  EXPECT_EQ(ModeController::prog, 5.0f) << "no mode, no bar";
  ASSERT_NO_FATAL_FAILURE(startMatch());
  // With the bar at 5, a single miss under target rules would end the match, so two without an
  // ending show that no rule applies.
  raise(HowBouncy::miss);
  raise(HowBouncy::miss);
  EXPECT_FALSE(ModeController::isGameOver);
  EXPECT_TRUE(shows("text", "BEST:"));
  EXPECT_TRUE(shows("text", "0 PTS"));
  tapButton(Buttons::pause);
  EXPECT_TRUE(shows("texture", "screen/gamepaused")) << "the pause popup still works";
}

}  // namespace
}  // namespace swtest

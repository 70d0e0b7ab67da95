// The feel of a kick, proven on the real scene with real physics: shots taken through the
// Input module from the first ball's spot and the seven spawn points.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "shot_runner.h"

namespace swtest {
namespace {

using L = PitchLayout;

std::string describe(const Shot& s) {
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "spot %d, swipe (%.0f, %.0f), swing %d x %.2f, large target at x = %.1f", s.spawn,
                s.swipe.x, s.swipe.y, s.swingType, s.swingFactor, s.largeX);
  return buf;
}

// Long tables of shots: no mode, so no rule of one ends the match on the fifth miss. The scene
// shows the three targets as it is built, as "TargetMode" would.
class FeelTest : public ShotRunner {
 protected:
  FeelTest() { mode = "CurrentMode"; }
};

TEST_F(FeelTest, StraightSwipeWithoutSwingScoresFromTheFirstBall) {
  // No sideways part, lift in the middle of its range (180 / 40 = 4.5 of [3, 6]).
  const Shot straight{-1, {0.0f, 180.0f}, 0, 0.0f};
  const ShotResult r = shoot(straight);
  ASSERT_TRUE(r.kicked);
  EXPECT_EQ(r.outcome, Outcome::Goal) << outcomeName(r.outcome);
  EXPECT_NEAR(r.atLine.x, 0.0f, 0.05f);
  EXPECT_GT(r.atLine.y, L::kBallRadius);
  EXPECT_LT(r.atLine.y, L::kMouthHeight - L::kBallRadius);
  EXPECT_GE(r.lineSeconds, 0.7f);
  EXPECT_LE(r.lineSeconds, 1.6f);
}

// From every spot some swipe scores a goal, some hits each size of target and some miss. The
// swipes come from DISABLED_PrintAimTable and cross the goal within 0.15 m of the aimed point
// (the targets' volumes are 0.35 to 0.75 m in radius, the ball 0.13 m); no swing.
struct TableRow {
  Shot shot;
  Outcome expected;
};

const TableRow kTable[] = {
    // The first ball's spot, 16 m out in the middle.
    {{-1, {-8.0f, 170.0f}, 0, 0.0f, 3.2f}, Outcome::Goal},
    {{-1, {0.0f, 150.0f}, 0, 0.0f, 0.0f}, Outcome::Large},
    {{-1, {-36.0f, 205.0f}, 0, 0.0f, 0.0f}, Outcome::Medium},
    {{-1, {38.0f, 205.0f}, 0, 0.0f, 0.0f}, Outcome::Small},
    {{-1, {-100.0f, 180.0f}, 0, 0.0f, 3.2f}, Outcome::Miss},
    {{-1, {0.0f, 400.0f}, 0, 0.0f, 3.2f}, Outcome::Miss},  // full lift: the bar or over it
    {{0, {54.0f, 175.0f}, 0, 0.0f, 3.2f}, Outcome::Goal},
    {{0, {64.0f, 155.0f}, 0, 0.0f, 0.0f}, Outcome::Large},
    {{0, {30.0f, 210.0f}, 0, 0.0f, 0.0f}, Outcome::Medium},
    {{0, {98.0f, 210.0f}, 0, 0.0f, 0.0f}, Outcome::Small},
    {{0, {-100.0f, 180.0f}, 0, 0.0f, 3.2f}, Outcome::Miss},
    {{1, {22.0f, 195.0f}, 0, 0.0f, 3.2f}, Outcome::Goal},
    {{1, {30.0f, 175.0f}, 0, 0.0f, 0.0f}, Outcome::Large},
    {{1, {2.0f, 220.0f}, 0, 0.0f, 0.0f}, Outcome::Medium},
    {{1, {58.0f, 220.0f}, 0, 0.0f, 0.0f}, Outcome::Small},
    {{1, {-100.0f, 180.0f}, 0, 0.0f, 3.2f}, Outcome::Miss},
    {{2, {-24.0f, 165.0f}, 0, 0.0f, 3.2f}, Outcome::Goal},
    {{2, {-18.0f, 145.0f}, 0, 0.0f, 0.0f}, Outcome::Large},
    {{2, {-50.0f, 195.0f}, 0, 0.0f, 0.0f}, Outcome::Medium},
    {{2, {16.0f, 200.0f}, 0, 0.0f, 0.0f}, Outcome::Small},
    {{2, {100.0f, 180.0f}, 0, 0.0f, 3.2f}, Outcome::Miss},
    {{3, {-6.0f, 205.0f}, 0, 0.0f, 3.2f}, Outcome::Goal},
    {{3, {0.0f, 190.0f}, 0, 0.0f, 0.0f}, Outcome::Large},
    {{3, {-26.0f, 205.0f}, 0, 0.0f, 0.0f}, Outcome::Medium},
    {{3, {28.0f, 205.0f}, 0, 0.0f, 0.0f}, Outcome::Small},
    {{3, {100.0f, 180.0f}, 0, 0.0f, 3.2f}, Outcome::Miss},
    {{4, {-48.0f, 175.0f}, 0, 0.0f, 3.2f}, Outcome::Goal},
    {{4, {-42.0f, 155.0f}, 0, 0.0f, 0.0f}, Outcome::Large},
    {{4, {-72.0f, 200.0f}, 0, 0.0f, 0.0f}, Outcome::Medium},
    {{4, {-12.0f, 200.0f}, 0, 0.0f, 0.0f}, Outcome::Small},
    {{4, {100.0f, 180.0f}, 0, 0.0f, 3.2f}, Outcome::Miss},
    {{5, {-72.0f, 170.0f}, 0, 0.0f, 3.2f}, Outcome::Goal},
    {{5, {-68.0f, 150.0f}, 0, 0.0f, 0.0f}, Outcome::Large},
    {{5, {-100.0f, 205.0f}, 0, 0.0f, 0.0f}, Outcome::Medium},
    {{5, {-30.0f, 210.0f}, 0, 0.0f, 0.0f}, Outcome::Small},
    {{5, {100.0f, 180.0f}, 0, 0.0f, 3.2f}, Outcome::Miss},
    {{6, {10.0f, 185.0f}, 0, 0.0f, 3.2f}, Outcome::Goal},
    {{6, {16.0f, 170.0f}, 0, 0.0f, 0.0f}, Outcome::Large},
    {{6, {-12.0f, 215.0f}, 0, 0.0f, 0.0f}, Outcome::Medium},
    {{6, {48.0f, 215.0f}, 0, 0.0f, 0.0f}, Outcome::Small},
    {{6, {-100.0f, 180.0f}, 0, 0.0f, 3.2f}, Outcome::Miss},
};

TEST_F(FeelTest, FromEverySpotSomeSwipesScoreSomeHitEachTargetAndSomeMiss) {
  std::map<int, std::map<Outcome, int>> seen;
  for (const TableRow& row : kTable) {
    const ShotResult r = shoot(row.shot);
    ASSERT_TRUE(r.kicked) << describe(row.shot);
    EXPECT_EQ(r.outcome, row.expected) << describe(row.shot) << ": " << outcomeName(r.outcome)
                                       << " instead of " << outcomeName(row.expected);
    ++seen[row.shot.spawn][r.outcome];
  }
  for (int spot = -1; spot < 7; ++spot)
    for (Outcome o :
         {Outcome::Goal, Outcome::Large, Outcome::Medium, Outcome::Small, Outcome::Miss})
      EXPECT_GE(seen[spot][o], 1) << "spot " << spot << " never gave " << outcomeName(o);
}

TEST_F(FeelTest, FullSwingBendsTheBallOneAndAHalfMetresByTheLine) {
  // The weaker spots 0 and 5 never get a full swing; the first ball and the others can.
  for (int spot : {-1, 1, 2, 3, 4, 6}) {
    SCOPED_TRACE("spot " + std::to_string(spot));
    const ShotResult plain = shoot({spot, {0.0f, 180.0f}, 0, 0.0f});
    const ShotResult right = shoot({spot, {0.0f, 180.0f}, 1, 3.01f});
    const ShotResult left = shoot({spot, {0.0f, 180.0f}, 0, 3.01f});
    ASSERT_GT(plain.lineSeconds, 0.0f);
    ASSERT_GT(right.lineSeconds, 0.0f);
    ASSERT_GT(left.lineSeconds, 0.0f);
    EXPECT_GE(right.atLine.x - plain.atLine.x, 1.5f);
    EXPECT_LE(left.atLine.x - plain.atLine.x, -1.5f);
  }
}

TEST_F(FeelTest, EveryKickEndsInAnOutcomeWithinSixSeconds) {
  // Every side, lift and swing, from every spot; the large target in the middle.
  int shots = 0;
  for (int spot = -1; spot < 7; ++spot) {
    for (float x : {-100.0f, -45.0f, 0.0f, 45.0f, 100.0f}) {
      for (float y : {75.0f, 180.0f, 400.0f}) {
        for (auto [type, factor] : {std::pair{0, 0.0f}, std::pair{0, 3.01f}, std::pair{1, 3.01f}}) {
          const Shot s{spot, {x, y}, type, factor, 0.0f};
          const ShotResult r = shoot(s);
          ++shots;
          ASSERT_TRUE(r.kicked) << describe(s);
          EXPECT_NE(r.outcome, Outcome::None) << describe(s) << ": no outcome within 6 s";
          // Whatever it does first, a ball that reaches the line does so in 0.7 to 1.6 s.
          if (r.lineSeconds > 0) {
            EXPECT_GE(r.lineSeconds, 0.7f) << describe(s);
            EXPECT_LE(r.lineSeconds, 1.6f) << describe(s);
          }
        }
      }
    }
  }
  EXPECT_EQ(shots, 8 * 5 * 3 * 3);
}

// Finds swipes that hit each target from each spot and prints them as table rows. Run by hand
// after moving the spots or the targets: --gtest_also_run_disabled_tests.
TEST_F(FeelTest, DISABLED_PrintAimTable) {
  // The goal is aimed at the gap left of the middle, with the large target swept aside.
  struct Aim {
    Outcome want;
    sw::Vec3 centre;
    float largeX;
  };
  const Aim aims[] = {{Outcome::Goal, {-0.8f, 1.6f, 0.0f}, L::kSweepHalfWidth},
                      {Outcome::Large, {0.0f, L::kLargeHome.y, 0.0f}, 0.0f},
                      {Outcome::Medium, L::kMediumHome, 0.0f},
                      {Outcome::Small, L::kSmallHome, 0.0f}};
  for (int spot = -1; spot < 7; ++spot) {
    struct Tried {
      Shot shot;
      ShotResult result;
    };
    std::vector<Tried> tried;
    for (float x = -100; x <= 100; x += 10)
      for (float y = 90; y <= 240; y += 30) {
        const Shot s{spot, {x, y}, 0, 0.0f, 0.0f};
        tried.push_back({s, shoot(s, false)});
      }
    for (const auto& [want, centre, largeX] : aims) {
      // Nearest crossing to the target's centre, then a finer search round it.
      const Tried* best = nullptr;
      float bestD = 1e9f;
      auto where = [](const ShotResult& r) {
        return r.lineSeconds >= 0 ? r.atLine : sw::Vec2(r.atCount.x, r.atCount.y);
      };
      for (const Tried& t : tried) {
        if (t.result.lineSeconds < 0 && t.result.outcome != want && want != Outcome::Goal) continue;
        const float d = glm::length(where(t.result) - sw::Vec2(centre.x, centre.y));
        if (d < bestD) bestD = d, best = &t;
      }
      if (!best) continue;
      Shot pick = best->shot;
      float pickD = 1e9f;
      const Shot around = best->shot;
      for (float dx = -8; dx <= 8; dx += 2)
        for (float dy = -20; dy <= 20; dy += 5) {
          Shot s = around;
          s.largeX = largeX;
          s.swipe += sw::Vec2(dx, dy);
          if (s.swipe.y > 240) continue;
          const ShotResult r = shoot(s, false);
          if (r.outcome != want) continue;
          const float d = glm::length(where(r) - sw::Vec2(centre.x, centre.y));
          if (d < pickD) pickD = d, pick = s;
        }
      std::printf(
          "      {{%d, {%.0ff, %.0ff}, 0, 0.0f, %.1ff}, Outcome::%s},  // %.2f m off centre\n",
          spot, pick.swipe.x, pick.swipe.y, largeX, outcomeName(want), pickD);
    }
  }
}

}  // namespace
}  // namespace swtest

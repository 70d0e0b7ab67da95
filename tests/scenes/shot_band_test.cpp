// The shot band: over the whole swipe space (sideways -100..100, the kick's lift band), from
// every spot, what a player gets. A good band rewards control: a fair share of goals, only the
// top of the lift band over the bar, every target within reach, and a frame that gives shots
// back instead of swallowing them.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "shot_runner.h"

namespace swtest {
namespace {

using L = PitchLayout;

// The lift band: rises of 120 to 240 reference pixels give the kick's lift of 3 to 6.
constexpr float kLowRise = 120.0f, kHighRise = 240.0f;
constexpr int kRows = 11, kColumns = 21;

enum class Band { Goal, Large, Medium, Small, Over, Bar, Post, Wide };
const char* bandName(Band b) {
  switch (b) {
    case Band::Goal:
      return "goal";
    case Band::Large:
      return "large";
    case Band::Medium:
      return "medium";
    case Band::Small:
      return "small";
    case Band::Over:
      return "over";
    case Band::Bar:
      return "bar";
    case Band::Post:
      return "post";
    case Band::Wide:
      return "wide";
  }
  return "?";
}

class ShotBand : public ShotRunner {
 protected:
  // Where the first counted touch of a shot puts it in the band.
  Band classify(const Shot& s) {
    rt.trace().clearRecords();
    const ShotResult r = shoot(s, false);
    switch (r.firstCounted) {
      case Outcome::Goal:
        return Band::Goal;
      case Outcome::Large:
        return Band::Large;
      case Outcome::Medium:
        return Band::Medium;
      case Outcome::Small:
        return Band::Small;
      default:
        break;
    }
    for (const auto& rec : rt.trace().records())
      if (rec.value("kind", "") == "contact" && rec.value("other", "") == names::kGoalFrame)
        return r.atCount.y > L::kMouthHeight - L::kBallRadius ? Band::Bar : Band::Post;
    return r.atCount.y > L::kMouthHeight ? Band::Over : Band::Wide;
  }

  // The band of one spot, row by row from the top of the lift band; no swing, the large
  // target in the middle.
  std::vector<std::vector<Band>> band(int spot) {
    std::vector<std::vector<Band>> rows;
    for (int j = kRows - 1; j >= 0; --j) {
      const float rise = kLowRise + (kHighRise - kLowRise) * float(j) / float(kRows - 1);
      std::vector<Band>& row = rows.emplace_back();
      for (int i = 0; i < kColumns; ++i) {
        const float x = -100.0f + 200.0f * float(i) / float(kColumns - 1);
        row.push_back(classify({spot, {x, rise}, 0, 0.0f, 0.0f}));
      }
    }
    return rows;
  }

  static std::string picture(const std::vector<std::vector<Band>>& rows) {
    std::string out;
    for (const auto& row : rows) {
      for (Band b : row) out += b == Band::Goal ? 'G' : bandName(b)[0];
      out += '\n';
    }
    return out;
  }
};

// From every spot: goals fill 30-60% of the swipe space, only the top fifth of the lift band
// goes over or against the bar, and some swipe hits each size of target.
TEST_F(ShotBand, EverySpotRewardsControl) {
  for (int spot = -1; spot < 7; ++spot) {
    const auto rows = band(spot);
    SCOPED_TRACE("spot " + std::to_string(spot) + "\n" + picture(rows));
    std::map<Band, int> n;
    for (const auto& row : rows)
      for (Band b : row) ++n[b];
    const float goals = float(n[Band::Goal]) / float(kRows * kColumns);
    EXPECT_GE(goals, 0.3f);
    EXPECT_LE(goals, 0.6f);
    for (Band b : {Band::Large, Band::Medium, Band::Small})
      EXPECT_GE(n[b], 1) << "no swipe hits the " << bandName(b) << " target";
    // Rows are listed from the top; below the top fifth nothing reaches the bar.
    for (size_t j = size_t(kRows / 5); j < rows.size(); ++j)
      for (Band b : rows[j])
        EXPECT_TRUE(b != Band::Over && b != Band::Bar)
            << "row " << j << " from the top: " << bandName(b);
  }
}

// Shots to their outcome flags: no mode, so the fifth miss does not end the match.
class BarShots : public ShotRunner {
 protected:
  BarShots() { mode = "CurrentMode"; }
};

// Shots that strike the bar, from the central spots and a side spot, rises close around the
// one that meets it: each comes off the frame and ends as a miss; none lies on the bar.
TEST_F(BarShots, NoShotLiesOnTheBar) {
  int barShots = 0;
  for (int spot : {-1, 3, 5}) {
    for (float rise = 216.0f; rise <= 240.0f; rise += 3.0f) {
      for (float x : {-40.0f, 0.0f, 30.0f}) {
        SCOPED_TRACE(testing::Message() << "spot " << spot << ", swipe " << x << ", " << rise);
        rt.trace().clearRecords();
        const ShotResult r = shoot({spot, {x, rise}, 0, 0.0f, 0.0f});
        ASSERT_TRUE(r.kicked);
        EXPECT_NE(r.outcome, Outcome::None) << "no outcome within the limit";
        EXPECT_LT(r.stillOnBarSeconds, 0.2f);
        for (const auto& rec : rt.trace().records())
          if (rec.value("kind", "") == "contact" && rec.value("other", "") == names::kGoalFrame &&
              r.atCount.y > L::kMouthHeight - L::kBallRadius) {
            ++barShots;
            break;
          }
      }
    }
  }
  std::printf("%d shots struck the bar\n", barShots);
  EXPECT_GT(barShots, 0) << "the rises chosen no longer reach the bar: move them";
}

}  // namespace
}  // namespace swtest

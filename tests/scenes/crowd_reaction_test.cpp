// The crowd answers each real shot once, at its first counted touch: a roar when it scores, a
// groan when it misses, and nothing with the "Sound" switch off.

#include <gtest/gtest.h>

#include "match/constants.h"
#include "shot_runner.h"

namespace swtest {
namespace {

class CrowdReactionTest : public ShotRunner {
 protected:
  int played(const char* clip) {
    int n = 0;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == "audio" && r.value("clip", "") == clip) ++n;
    return n;
  }
};

TEST_F(CrowdReactionTest, RoarOnAScoreGroanOnAMissOnlyWithSoundOn) {
  struct Case {
    Shot shot;
    Outcome outcome;
    const char* sound;
    int roars, groans;
  };
  const Case cases[] = {
      {{-1, {0.0f, 180.0f}, 0, 0.0f}, Outcome::Goal, "ON", 1, 0},
      {{-1, {0.0f, 140.0f}, 0, 0.0f, 0.0f}, Outcome::Large, "ON", 1, 0},
      {{-1, {-100.0f, 180.0f}, 0, 0.0f}, Outcome::Miss, "ON", 0, 1},
      {{-1, {0.0f, 400.0f}, 0, 0.0f}, Outcome::Miss, "ON", 0, 1},
      {{-1, {0.0f, 180.0f}, 0, 0.0f}, Outcome::Goal, "OFF", 0, 0},
      {{-1, {-100.0f, 180.0f}, 0, 0.0f}, Outcome::Miss, "OFF", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(outcomeName(c.outcome)) + " with sound " + c.sound);
    rt.prefs().setString(Constants::SOUND, c.sound);
    rt.trace().clearRecords();
    const ShotResult r = shoot(c.shot);
    ASSERT_EQ(r.outcome, c.outcome) << outcomeName(r.outcome);
    // The next ball is on the spot before the count: nothing more comes from this shot.
    stepSeconds(0.5f);
    EXPECT_EQ(played("sfx/crowd_roar"), c.roars);
    EXPECT_EQ(played("sfx/crowd_groan"), c.groans);
  }
}

}  // namespace
}  // namespace swtest

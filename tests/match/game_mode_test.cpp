// The mode text read into the mode: exact names only, and each mode's preference keys.

#include "match/game_mode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GameMode, ParsesExactNamesOnly) {
  struct Case {
    const char* text;
    GameMode mode;
  };
  // The near misses pin a whole-string, case-sensitive match: "targetmode", "TargetMode " with its
  // trailing space and the prefix "Target" each give None, as does empty text.
  const Case cases[] = {
      {"TimeAttackMode", GameMode::TimeAttack},
      {"TargetMode", GameMode::Target},
      {"RandomMode", GameMode::Random},
      {"CurrentMode", GameMode::None},
      {"", GameMode::None},
      {"targetmode", GameMode::None},
      {"TargetMode ", GameMode::None},
      {"Target", GameMode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(parseGameMode(c.text), c.mode) << '"' << c.text << '"';
}

TEST(GameMode, TheCurrentModeIsTheStoredText) {
  // The mode text is shared by the whole program, so it is saved here and put back at the end.
  // EXPECT, unlike ASSERT, carries on after a failure, so the last line still restores it.
  const std::string before = Constants::CURRENT_MODE;
  EXPECT_EQ(currentGameMode(), GameMode::None);  // nothing chosen yet
  Constants::CURRENT_MODE = "RandomMode";
  EXPECT_EQ(currentGameMode(), GameMode::Random);
  Constants::CURRENT_MODE = before;
}

TEST(GameMode, PreferenceKeysOfEachMode) {
  struct Case {
    GameMode mode;
    // Held as std::string so that EXPECT_EQ compares the characters, not pointers.
    std::string name, firstKick, high;
  };
  const Case cases[] = {
      {GameMode::TimeAttack, "TimeAttackMode", "time_attack_mode", "time_high"},
      {GameMode::Target, "TargetMode", "target_mode", "target_high"},
      {GameMode::Random, "RandomMode", "random_mode", "random_high"},
  };
  for (const Case& c : cases) {
    const GameModeNames* n = gameModeNames(c.mode);
    // Stops the test before a null entry is dereferenced below.
    ASSERT_NE(n, nullptr) << c.name;
    EXPECT_EQ(n->name, c.name);
    EXPECT_EQ(n->firstKickKey, c.firstKick);
    EXPECT_EQ(n->highScoreKey, c.high);
  }
  // None has no entry, so a caller must check for null before reading a key.
  EXPECT_EQ(gameModeNames(GameMode::None), nullptr);
}

}  // namespace

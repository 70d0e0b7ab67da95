#pragma once
// The three modes: the text stored in Constants::CURRENT_MODE (and traced) is read into an
// enum here and nowhere else, with each mode's preference keys.

#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "match/constants.h"
#include "match/scene_contract.h"

enum class GameMode { None, TimeAttack, Target, Random };

// A mode's stored name and preference keys.
struct GameModeNames {
  GameMode mode;
  const char* name;
  // Set to 1 by the first kick made in the mode.
  const char* firstKickKey;
  // The best score of the mode.
  const char* highScoreKey;
};
inline constexpr GameModeNames kGameModes[] = {
    {GameMode::TimeAttack, names::kTimeAttackMode, names::kTimeAttackFirstKick, names::kTimeHigh},
    {GameMode::Target, names::kTargetMode, names::kTargetFirstKick, names::kTargetHigh},
    {GameMode::Random, names::kRandomMode, names::kRandomFirstKick, names::kRandomHigh},
};

// The mode a text names exactly; None for any other text (such as the initial "CurrentMode").
inline GameMode parseGameMode(std::string_view name) {
  for (const GameModeNames& m : kGameModes)
    if (name == m.name) return m.mode;
  return GameMode::None;
}

// The mode of the match now.
inline GameMode currentGameMode() {
  return parseGameMode(Constants::CURRENT_MODE);
}

// The names of a mode; null for None.
inline const GameModeNames* gameModeNames(GameMode mode) {
  for (const GameModeNames& m : kGameModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

// A mode's preference keys as strings made once from the table, so a GUI pass reads them
// without allocating; both empty for None.
struct GameModeKeys {
  std::string firstKick, highScore;
};
inline const GameModeKeys& gameModeKeys(GameMode mode) {
  static const GameModeKeys none;
  static const auto keys = [] {
    std::array<GameModeKeys, std::size(kGameModes)> k;
    for (size_t i = 0; i < k.size(); ++i)
      k[i] = {kGameModes[i].firstKickKey, kGameModes[i].highScoreKey};
    return k;
  }();
  for (size_t i = 0; i < keys.size(); ++i)
    if (kGameModes[i].mode == mode) return keys[i];
  return none;
}

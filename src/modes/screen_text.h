#pragma once
// The texts of the game screen that change as the match goes, written into one buffer so a
// GUI pass never allocates. Each call overwrites the text the previous call returned.

#include <string_view>

class ScreenText {
 public:
  // "250 PTS".
  std::string_view points(int score);
  // "YOUR SCORE IS 250 PTS".
  std::string_view scoreLine(int score);
  // "BEST: 250 PTS".
  std::string_view bestLine(int best);
  // The time-attack clock: whole minutes and whole seconds of `secondsLeft`, each of at least
  // two digits ("01 : 05", "02 : 00"); below zero reads "00 : 00".
  std::string_view clock(float secondsLeft);

 private:
  char text_[48] = {};
};

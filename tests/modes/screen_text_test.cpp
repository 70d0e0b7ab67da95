// The game screen's changing texts: the clock always shows two-digit seconds.

#include "modes/screen_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScreenText, ClockShowsWholeMinutesAndTwoDigitSeconds) {
  struct Case {
    float seconds;
    const char* shows;
  };
  const Case cases[] = {
      {120.0f, "02 : 00"},  // the start value, while waiting
      {119.99f, "01 : 59"}, {65.5f, "01 : 05"},
      {60.0f, "01 : 00"},   {59.999f, "00 : 59"},  // never rounds up to a minute
      {9.4f, "00 : 09"},    {1.0f, "00 : 01"},     // the clock stops at exactly 1 s
      {0.9f, "00 : 00"},                           // the pass that ends the match
      {-0.5f, "00 : 00"},   {605.0f, "10 : 05"},   // clock hits can lift it past ten minutes
  };
  ScreenText text;
  for (const Case& c : cases) EXPECT_EQ(std::string(text.clock(c.seconds)), c.shows) << c.seconds;
}

TEST(ScreenText, PointsAndTheScoreLine) {
  ScreenText text;
  EXPECT_EQ(std::string(text.points(0)), "0 PTS");
  EXPECT_EQ(std::string(text.points(250)), "250 PTS");
  EXPECT_EQ(std::string(text.scoreLine(250)), "YOUR SCORE IS 250 PTS");
  EXPECT_EQ(std::string(text.scoreLine(-2147483647 - 1)), "YOUR SCORE IS -2147483648 PTS");
}

}  // namespace

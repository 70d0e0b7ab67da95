// Input scripts: actions, timing, coordinates and the errors that name a bad line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/script.h"

namespace {

const sw::Vec2 kScreen{1280, 800};
constexpr double kDt = 1.0 / 60.0;

sw::Script parsed(const std::string& text) {
  sw::Script s;
  std::string error;
  EXPECT_TRUE(s.parse(text, "test.txt", kScreen, kDt, error)) << error;
  return s;
}

TEST(Script, PointsTurnFromTopLeftToBottomLeftOrigin) {
  auto s = parsed("0.5 down 100 700\n0.6 move 120 650\n0.7 up 130 600\n");
  ASSERT_EQ(s.events().size(), 3u);
  EXPECT_EQ(s.events()[0].event.type, sw::InputEventType::MouseDown);
  EXPECT_EQ(s.events()[0].event.position, sw::Vec2(100, 100));
  EXPECT_EQ(s.events()[1].event.type, sw::InputEventType::MouseMove);
  EXPECT_EQ(s.events()[2].event.type, sw::InputEventType::MouseUp);
  EXPECT_EQ(s.events()[2].event.position, sw::Vec2(130, 200));
  EXPECT_DOUBLE_EQ(s.events()[2].time, 0.7);
}

TEST(Script, SwipeIsDownEvenMovesAndUpAtTheEnd) {
  auto s = parsed("2 swipe 640 700 640 300 0.1   # an upward swipe\n");
  const auto& e = s.events();
  ASSERT_GE(e.size(), 3u);
  EXPECT_EQ(e.front().event.type, sw::InputEventType::MouseDown);
  EXPECT_DOUBLE_EQ(e.front().time, 2.0);
  EXPECT_EQ(e.back().event.type, sw::InputEventType::MouseUp);
  EXPECT_DOUBLE_EQ(e.back().time, 2.1);
  EXPECT_EQ(e.back().event.position, sw::Vec2(640, 500));
  for (size_t i = 1; i + 1 < e.size(); ++i) {
    EXPECT_EQ(e[i].event.type, sw::InputEventType::MouseMove);
    EXPECT_GT(e[i].time, e[i - 1].time);
    EXPECT_GT(e[i].event.position.y, e[i - 1].event.position.y);  // going up the screen
  }
}

TEST(Script, TapAndKeys) {
  auto s = parsed("# comment only\n\n1 tap 10 20\n3 key back\n3 key escape\n4 key Q\n");
  const auto& e = s.events();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_DOUBLE_EQ(e[1].time, 1.05);
  EXPECT_EQ(e[1].event.type, sw::InputEventType::MouseUp);
  EXPECT_EQ(e[2].event.key, 27);
  EXPECT_EQ(e[3].event.key, 27);
  EXPECT_EQ(e[4].event.key, 'q');
}

TEST(Script, EventsAreDeliveredOnceWhenTheirTimeComes) {
  auto s = parsed("0.1 down 1 1\n0.1 up 1 1\n0.5 tap 2 2\n");
  int n = 0;
  s.deliverUntil(0.05, [&](const sw::InputEvent&) { ++n; });
  EXPECT_EQ(n, 0);
  s.deliverUntil(0.1, [&](const sw::InputEvent&) { ++n; });
  EXPECT_EQ(n, 2);
  s.deliverUntil(10, [&](const sw::InputEvent&) { ++n; });
  EXPECT_EQ(n, 4);
  s.deliverUntil(20, [&](const sw::InputEvent&) { ++n; });
  EXPECT_EQ(n, 4);
}

TEST(Script, BackgroundAndForegroundAreDeliveredApartFromInput) {
  auto s = parsed("1 foreground\n0.5 background\n0.5 tap 2 2\n");
  std::vector<std::string> seen;
  s.deliverUntil(
      10, [&](const sw::InputEvent&) { seen.push_back("input"); },
      [&](bool background) { seen.push_back(background ? "background" : "foreground"); });
  EXPECT_EQ(seen, (std::vector<std::string>{"background", "input", "input", "foreground"}));
}

TEST(Script, BadLinesAreNamedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"1 jump 2 3", "test.txt:1: unknown action 'jump'"},
      {"\n\nsoon tap 1 1", "test.txt:3:"},
      {"1 tap 1", "test.txt:1: tap takes X Y"},
      {"1 swipe 0 0 1 1 0", "duration"},
      {"1 key f1", "unknown key 'f1'"},
      {"1 down x 2", "'x' is not a number"},
      {"-1 tap 1 1", "test.txt:1:"},
      {"2", "test.txt:1:"},
      {"1 background 3", "test.txt:1: background takes nothing"},
  };
  for (const Case& c : cases) {
    sw::Script s;
    std::string error;
    EXPECT_FALSE(s.parse(c.text, "test.txt", kScreen, kDt, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(s.events().empty());
  }
}

}  // namespace

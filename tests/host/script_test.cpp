// Input scripts: actions, timing, coordinates and the errors that name a bad line.

#include "platform/host/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs script text through sw::Script and checks which events come out, when and where. parse() or
// load() reads the lines against a screen size and a frame time; next() or deliverUntil() then
// hands out the events up to a given run time. An event is handed out once, so a later call goes
// on where the last one stopped. Script rows count from the top and event positions from the
// bottom, so on this screen row y becomes 799 - y.
const sw::Vec2 kScreen{1280, 800};
constexpr double kDt = 1.0 / 60.0;

// Every event a script hands out up to `until`, with its time.
std::vector<sw::TimedEvent> eventsUntil(sw::Script& s, double until) {
  std::vector<sw::TimedEvent> out;
  // next() has to consume the event it returns, or this loop would not end; it returns false once
  // nothing more is due by `until`.
  for (sw::TimedEvent e; s.next(until, e);) out.push_back(e);
  return out;
}

struct Parsed {
  sw::Script script;
  std::vector<sw::TimedEvent> all;
  const std::vector<sw::TimedEvent>& events() const { return all; }
};

// Drains the script at once, so the one in the result has nothing left to give. This suits short
// scripts only: a very long swipe would fill the vector with about one move a frame.
Parsed parsed(const std::string& text) {
  Parsed p;
  std::string error;
  EXPECT_TRUE(p.script.parse(text, "test.txt", kScreen, kDt, error)) << error;
  p.all = eventsUntil(p.script, 1e9);
  return p;
}

TEST(Script, PointsTurnFromTopLeftToBottomLeftOrigin) {
  auto s = parsed("0.5 down 100 700\n0.6 move 120 650\n0.7 up 130 600\n");
  ASSERT_EQ(s.events().size(), 3u);
  EXPECT_EQ(s.events()[0].event.type, sw::InputEventType::MouseDown);
  // The rows run from 0 to 799, so the flip is 799 - 700 = 99, not 800 - 700 = 100.
  EXPECT_EQ(s.events()[0].event.position, sw::Vec2(100, 99));
  EXPECT_EQ(s.events()[1].event.type, sw::InputEventType::MouseMove);
  EXPECT_EQ(s.events()[2].event.type, sw::InputEventType::MouseUp);
  EXPECT_EQ(s.events()[2].event.position, sw::Vec2(130, 199));
  EXPECT_DOUBLE_EQ(s.events()[2].time, 0.7);
}

// Row 0 is the top row of pixels and row 799 the bottom one: both lie on the screen.
TEST(Script, TheTopAndBottomRowsAreOnTheScreen) {
  // The 320 x 200 cases show that the flip uses the height given to parse(): row 0 becomes 199
  // there and 799 on the larger screen. No line ends in a newline, and each must still be read.
  const struct {
    const char* line;
    sw::Vec2 screen;
    sw::Vec2 at;
  } cases[] = {{"0 move 0 0", {1280, 800}, {0, 799}},
               {"0 move 1279 799", {1280, 800}, {1279, 0}},
               {"0 move 100 0", {320, 200}, {100, 199}},
               {"0 move 125 199", {320, 200}, {125, 0}}};
  for (const auto& c : cases) {
    sw::Script s;
    std::string error;
    ASSERT_TRUE(s.parse(c.line, "test.txt", c.screen, kDt, error)) << error;
    const auto e = eventsUntil(s, 1.0);
    ASSERT_EQ(e.size(), 1u) << c.line;
    EXPECT_EQ(e[0].event.position, c.at) << c.line;
    EXPECT_TRUE((sw::Rect{0, 0, c.screen.x, c.screen.y}.contains(e[0].event.position))) << c.line;
  }
}

TEST(Script, SwipeIsDownEvenMovesAndUpAtTheEnd) {
  auto s = parsed("2 swipe 640 700 640 300 0.1   # an upward swipe\n");
  const auto& e = s.events();
  ASSERT_GE(e.size(), 3u);
  EXPECT_EQ(e.front().event.type, sw::InputEventType::MouseDown);
  EXPECT_DOUBLE_EQ(e.front().time, 2.0);
  EXPECT_EQ(e.back().event.type, sw::InputEventType::MouseUp);
  EXPECT_DOUBLE_EQ(e.back().time, 2.1);
  EXPECT_EQ(e.back().event.position, sw::Vec2(640, 499));
  // Leaves out the press and the release at the two ends. Rows 700 to 300 are heights 99 to 499,
  // so each move must lie above the event before it, the first one above the press.
  for (size_t i = 1; i + 1 < e.size(); ++i) {
    EXPECT_EQ(e[i].event.type, sw::InputEventType::MouseMove);
    EXPECT_GT(e[i].time, e[i - 1].time);
    EXPECT_GT(e[i].event.position.y, e[i - 1].event.position.y);  // going up the screen
  }
}

TEST(Script, TapAndKeys) {
  auto s = parsed("# comment only\n\n1 tap 10 20\n3 key back\n3 key escape\n4 key Q\n");
  const auto& e = s.events();
  // The tap gives two events, a press at 1 and a release 0.05 s later, and the three keys one
  // each; the comment and the empty line give none. back and escape share code 27, and Q arrives
  // in lower case.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_DOUBLE_EQ(e[1].time, 1.05);
  EXPECT_EQ(e[1].event.type, sw::InputEventType::MouseUp);
  EXPECT_EQ(e[2].event.key, 27);
  EXPECT_EQ(e[3].event.key, 27);
  EXPECT_EQ(e[4].event.key, 'q');
}

TEST(Script, EventsAreDeliveredOnceWhenTheirTimeComes) {
  sw::Script s;
  std::string error;
  ASSERT_TRUE(s.parse("0.1 down 1 1\n0.1 up 1 1\n0.5 tap 2 2\n", "test.txt", kScreen, kDt, error));
  int n = 0;
  s.deliverUntil(0.05, [&](const sw::InputEvent&) { ++n; });
  EXPECT_EQ(n, 0);
  // An event due exactly at the bound is delivered, so both events at 0.1 come in this call.
  s.deliverUntil(0.1, [&](const sw::InputEvent&) { ++n; });
  EXPECT_EQ(n, 2);
  s.deliverUntil(10, [&](const sw::InputEvent&) { ++n; });
  EXPECT_EQ(n, 4);
  s.deliverUntil(20, [&](const sw::InputEvent&) { ++n; });
  EXPECT_EQ(n, 4);
}

TEST(Script, BackgroundAndForegroundAreDeliveredApartFromInput) {
  sw::Script s;
  std::string error;
  ASSERT_TRUE(
      s.parse("1 foreground\n0.5 background\n0.5 tap 2 2\n", "test.txt", kScreen, kDt, error))
      << error;
  std::vector<std::string> seen;
  s.deliverUntil(
      10, [&](const sw::InputEvent&) { seen.push_back("input"); },
      [&](bool background) { seen.push_back(background ? "background" : "foreground"); });
  // Delivery goes by time, not by line: foreground is written first but comes last. At 0.5 the
  // background line stands before the tap and is delivered before it. The two inputs are the tap's
  // press and release.
  EXPECT_EQ(seen, (std::vector<std::string>{"background", "input", "input", "foreground"}));
}

TEST(Script, BadLinesAreNamedWithTheirNumber) {
  struct Case {
    std::string_view text;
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
      // A number is the whole word: nothing may follow it, not even a NUL byte.
      {std::string_view("1\0junk tap 1 1", 14), "test.txt:1: '1"},
      {std::string_view("1 tap 5\0 9", 11), "is not a number"},
      {"1 tap 5px 9", "'5px' is not a number"},
      {"nan tap 1 1", "'nan' is not a time"},
      {"inf tap 1 1", "'inf' is not a time"},
      {"1 swipe 0 0 inf 0 1", "'inf' is not a number"},
      {"1 swipe 0 0 1 1 nan", "'nan' is not a number"},
      // Past the float range a position would reach the game as an infinity.
      {"1 swipe 640 700 1e39 -1e39 0.2", "within 100000 pixels"},
      {"1 tap 100001 5", "within 100000 pixels"},
      {"1 down -5 -100000.5", "within 100000 pixels"},
  };
  for (const Case& c : cases) {
    sw::Script s;
    std::string error;
    const std::string text(c.text);
    EXPECT_FALSE(s.parse(text, "test.txt", kScreen, kDt, error)) << text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // A script that failed to parse must hand out nothing, not the part read before the error.
    EXPECT_TRUE(eventsUntil(s, 1e9).empty());
  }
}

TEST(Script, OnlyARegularFileIsRead) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("swerve-script-load-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path fifo = dir / "pipe.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path file = dir / "taps.txt";
  std::ofstream(file) << "1 tap 2 3\n";
  const fs::path link = dir / "link.txt";
  fs::create_symlink(file, link);
  for (const fs::path& bad : {dir, fifo, dir / "missing.txt"}) {
    sw::Script s;
    std::string error;
    // A pipe would block the open until a writer came.
    EXPECT_FALSE(s.load(bad.string(), kScreen, kDt, error)) << bad;
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  }
  // A link to a regular file is accepted, so the check has to look at the link's target.
  for (const fs::path& good : {file, link}) {
    sw::Script s;
    std::string error;
    EXPECT_TRUE(s.load(good.string(), kScreen, kDt, error)) << error;
    EXPECT_EQ(eventsUntil(s, 10).size(), 2u);
  }
  fs::remove_all(dir);
}

TEST(Script, PositionsAtTheEdgeOfTheRangeAreKept) {
  auto s = parsed("1 tap 100000 -100000\n");
  ASSERT_EQ(s.events().size(), 2u);
  // The limit applies to the numbers as written, before the flip: row -100000 becomes 799 + 100000
  // = 100799, which is above the limit and still kept.
  EXPECT_EQ(s.events()[0].event.position, sw::Vec2(100000, 799 + 100000));
}

TEST(Script, ALongSwipeHandsOutItsMovesAsRunTimeReachesThem) {
  sw::Script s;
  std::string error;
  // Ten million seconds: one move a frame would be six hundred million events.
  ASSERT_TRUE(s.parse("1 swipe 0 0 1000 0 1e7\n2 key q\n", "test.txt", kScreen, kDt, error))
      << error;
  EXPECT_TRUE(eventsUntil(s, 0.5).empty());
  // The swipe starts at 1, so up to 3.0 it has run for 2 s: about 120 moves at 60 a second, plus
  // its press and the key from the second line. Its release is still far off.
  const auto first = eventsUntil(s, 3.0);
  ASSERT_GE(first.size(), 100u);
  EXPECT_EQ(first.front().event.type, sw::InputEventType::MouseDown);
  int keys = 0;
  for (size_t i = 1; i < first.size(); ++i) {
    EXPECT_GE(first[i].time, first[i - 1].time);
    if (first[i].event.type == sw::InputEventType::Key) {
      ++keys;
      EXPECT_DOUBLE_EQ(first[i].time, 2.0);
      continue;
    }
    EXPECT_EQ(first[i].event.type, sw::InputEventType::MouseMove);
    EXPECT_LE(first[i].time, 3.0 + 1e-9);
    // The swipe covers 1000 pixels in 1e7 seconds, under two millionths of a pixel a frame, and
    // even its first move must not round to zero.
    EXPECT_GT(first[i].event.position.x, 0.0f);
  }
  EXPECT_EQ(keys, 1);
  // About one move a frame.
  EXPECT_NEAR(double(first.size()), 2.0 / kDt, 3.0);
}

TEST(Script, OverlappingLinesInterleaveByTime) {
  auto s = parsed("1 swipe 0 0 0 100 0.5\n1.2 key a\n1.1 tap 5 5\n");
  const auto& e = s.events();
  for (size_t i = 1; i < e.size(); ++i) EXPECT_GE(e[i].time, e[i - 1].time) << i;
  auto at = [&](sw::InputEventType type) {
    for (const auto& x : e)
      if (x.event.type == type) return x.time;
    return -1.0;
  };
  EXPECT_DOUBLE_EQ(at(sw::InputEventType::Key), 1.2);
  // The swipe runs from 1 to 1.5 and outlasts the tap and the key written after it, so its release
  // comes last, at height 799 - 100 = 699.
  EXPECT_EQ(e.back().event.type, sw::InputEventType::MouseUp);
  EXPECT_DOUBLE_EQ(e.back().time, 1.5);
  EXPECT_EQ(e.back().event.position, sw::Vec2(0, 699));
}

}  // namespace

// The command line: every option, and the errors that name what is wrong.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/host/host_options.h"
#include "platform/host/number_text.h"

namespace fs = std::filesystem;

namespace {

// Feeds word lists to sw::parseHostOptions and checks the options or the error text that come
// back. Args turns the words into argc and argv with the program name in front; its pointers lead
// into its own strings, so it must outlive the call and not be copied. parse() joins the two
// steps, and each call gets a fresh HostOptions. Three tests run over tables of refusals: a case
// is a command line and a piece of text the error must hold, so the wording around it may change.
// The last test compares sw::writeFixed with printf.
struct Args {
  std::vector<std::string> words;
  std::vector<char*> argv;
  explicit Args(std::vector<std::string> w) : words(std::move(w)) {
    // The name goes in before the pointers are taken: inserting at the front moves the strings and
    // may reallocate, which would leave earlier pointers wrong. The words --dt and 1 give argc 3.
    words.insert(words.begin(), "swerve");
    for (auto& s : words) argv.push_back(s.data());
  }
  int argc() { return int(argv.size()); }
};

// The game's own options, as the program gives them.
const std::vector<std::string> kGameFlags{"--mode"};

// The words live only until this returns, while the tests read `o` and `error` afterwards, so
// nothing in them may point into argv.
bool parse(std::vector<std::string> words, sw::HostOptions& o, std::string& error,
           const std::vector<std::string>& gameFlags = kGameFlags) {
  Args a(std::move(words));
  return sw::parseHostOptions(a.argc(), a.argv.data(), o, error, gameFlags);
}

TEST(HostOptions, ReadsEveryOption) {
  sw::HostOptions o;
  std::string error;
  // --state-at comes twice and both times are kept in order, 1 then 2.5. --screenshot splits at
  // its colon: 3:intro.png is time 3 and path intro.png.
  ASSERT_TRUE(
      parse({"--offscreen", "--scene",      "Game Play",   "--mode",     "RandomMode", "--seed",
             "42",          "--prefs",      "/tmp/p",      "--size",     "1920x1080",  "--dt",
             "0.02",        "--seconds",    "12.5",        "--script",   "s.txt",      "--trace",
             "t.jsonl",     "--state-at",   "1",           "--state-at", "2.5",        "--gui-at",
             "3",           "--screenshot", "3:intro.png", "--editor"},
            o, error))
      << error;
  EXPECT_EQ(o.kind, sw::HostKind::Offscreen);
  EXPECT_EQ(o.scene, "Game Play");
  ASSERT_EQ(o.gameOptions.size(), 1u);
  EXPECT_EQ(o.gameOptions[0].flag, "--mode");
  EXPECT_EQ(o.gameOptions[0].value, "RandomMode");
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.prefsDir, "/tmp/p");
  EXPECT_EQ(o.size, sw::Vec2(1920, 1080));
  EXPECT_DOUBLE_EQ(o.dt, 0.02);
  EXPECT_DOUBLE_EQ(o.seconds, 12.5);
  EXPECT_EQ(o.scriptFile, "s.txt");
  EXPECT_EQ(o.traceFile, "t.jsonl");
  EXPECT_EQ(o.stateAt, (std::vector<double>{1, 2.5}));
  EXPECT_EQ(o.guiAt, (std::vector<double>{3}));
  ASSERT_EQ(o.screenshots.size(), 1u);
  EXPECT_DOUBLE_EQ(o.screenshots[0].time, 3);
  EXPECT_EQ(o.screenshots[0].path, "intro.png");
  EXPECT_TRUE(o.editor);
}

TEST(HostOptions, DefaultsAreAWindowAt1280x800AndSixtyFrames) {
  sw::HostOptions o;
  std::string error;
  ASSERT_TRUE(parse({}, o, error));
  EXPECT_EQ(o.kind, sw::HostKind::Window);
  EXPECT_EQ(o.size, sw::Vec2(1280, 800));
  EXPECT_DOUBLE_EQ(o.dt, 1.0 / 60.0);
  EXPECT_LT(o.seconds, 0);
}

TEST(HostOptions, BadOptionsAreNamedInTheError) {
  struct Case {
    std::vector<std::string> words;
    const char* named;
  };
  // Several cases sit at an edge. 1e400 is past the largest double, and 0.00009 and 0.34 lie just
  // outside the frame-time range. Options that clash come in both orders, so the check must not
  // depend on which was read first.
  const Case cases[] = {
      {{"--speed", "2"}, "--speed"},
      {{"--size", "1280by800"}, "1280by800"},
      {{"--size", "0x0"}, "0x0"},
      {{"--dt", "-1"}, "--dt"},
      {{"--dt", "abc"}, "abc"},
      {{"--seconds"}, "--seconds"},
      {{"--seed", "-3"}, "-3"},
      {{"--state-at", "soon"}, "soon"},
      {{"--screenshot", "intro.png"}, "intro.png"},
      {{"--screenshot", "3:"}, "3:"},
      {{"--mode"}, "--mode"},
      // Not-a-number passes every "below zero" check, so each numeric option refuses it.
      {{"--seconds", "nan"}, "nan"},
      {{"--seconds", "inf"}, "inf"},
      {{"--seconds", "1e400"}, "1e400"},
      {{"--dt", "nan"}, "nan"},
      {{"--dt", "inf"}, "inf"},
      {{"--state-at", "nan"}, "nan"},
      {{"--gui-at", "-inf"}, "-inf"},
      {{"--screenshot", "nan:a.png"}, "nan:a.png"},
      {{"--screenshot", "inf:a.png"}, "inf:a.png"},
      {{"--size", "nanxnan"}, "nanxnan"},
      {{"--seconds", "5s"}, "5s"},
      // A positive double that is zero as a float would stop run time.
      {{"--dt", "1e-50"}, "0.0001 to 1/3"},
      {{"--dt", "0.00009"}, "0.0001 to 1/3"},
      {{"--dt", "0.34"}, "0.0001 to 1/3"},
      {{"--dt", "1"}, "0.0001 to 1/3"},
      // Nothing is drawn headless, so nothing could be saved.
      {{"--headless", "--screenshot", "1:a.png"}, "--offscreen"},
      {{"--screenshot", "1:a.png", "--headless"}, "--offscreen"},
      {{"--headless", "--offscreen"}, "exclude each other"},
      {{"--offscreen", "--headless"}, "exclude each other"},
      // An empty --prefs used the real per-user folder without a word.
      {{"--prefs", ""}, "--prefs needs a value"},
      {{"--assets", ""}, "--assets needs a value"},
      {{"--trace", ""}, "--trace needs a value"},
      {{"--scene", ""}, "--scene needs a value"},
      {{"--mode", ""}, "--mode needs a value"},
  };
  for (const Case& c : cases) {
    sw::HostOptions o;
    std::string error;
    EXPECT_FALSE(parse(c.words, o, error)) << c.named;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

// What a run will write is checked before it starts: a screenshot into a missing folder, onto
// a folder or into a pipe (which hung the run) fails at once, like a bad --trace.
TEST(HostOptions, OutputsThatCannotBeWrittenAreRefusedBeforeTheRun) {
  const fs::path dir = fs::temp_directory_path() / ("swerve-outputs-" + std::to_string(::getpid()));
  // Leftovers of an earlier process with the same id have to go first: mkfifo fails when its path
  // already exists.
  fs::remove_all(dir);
  fs::create_directories(dir / "a folder.png");
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  const std::string d = dir.string();
  struct Case {
    std::vector<std::string> words;
    const char* says;
  };
  // The test never creates the file `out`, so sameness has to come from the path itself: /out and
  // /./out under one folder must count as one file although they are spelled differently.
  const Case cases[] = {
      {{"--offscreen", "--screenshot", "1:" + d + "/missing/shot.png"}, "does not exist"},
      {{"--offscreen", "--screenshot", "1:" + d + "/a folder.png"}, "folder"},
      {{"--offscreen", "--screenshot", "1:" + d + "/pipe.png"}, "pipe"},
      // One file for two outputs: each would overwrite the other.
      {{"--headless", "--trace", d + "/out", "--frame-times", d + "/out"}, "same file"},
      {{"--headless", "--trace", d + "/out", "--frame-times", d + "/./out"}, "same file"},
      {{"--offscreen", "--frame-times", d + "/shot.png", "--screenshot", "1:" + d + "/shot.png"},
       "same file"},
  };
  for (const Case& c : cases) {
    sw::HostOptions o;
    std::string error;
    EXPECT_FALSE(parse(c.words, o, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // Screenshots of their own, beside each other: all fine.
  sw::HostOptions o;
  std::string error;
  // Both screenshots name a.png, at 1 s and at 2 s, and the parse must still succeed: the refusals
  // above are for outputs of different kinds.
  EXPECT_TRUE(parse({"--offscreen", "--trace", d + "/t", "--frame-times", d + "/f", "--screenshot",
                     "1:" + d + "/a.png", "--screenshot", "2:" + d + "/a.png"},
                    o, error))
      << error;
  // Nothing is written to a device: both may go there.
  sw::HostOptions devices;
  EXPECT_TRUE(
      parse({"--headless", "--trace", "/dev/null", "--frame-times", "/dev/null"}, devices, error))
      << error;
  fs::remove_all(dir);
}

TEST(HostOptions, TheSameKindOfRunTwiceIsKept) {
  sw::HostOptions o;
  std::string error;
  EXPECT_TRUE(parse({"--headless", "--headless"}, o, error)) << error;
  EXPECT_EQ(o.kind, sw::HostKind::Headless);
}

// A 50 MB token was echoed whole; control characters reached the terminal as they were.
TEST(HostOptions, ErrorsQuoteAShortPartOfABadTokenWithControlsEscaped) {
  // 50 << 20 is 52428800 bytes, the size the second case expects; the x added in the first case
  // makes 52428801 and keeps the token from being a number.
  const std::string huge(50 << 20, '7');
  const std::string controls = std::string("ab\x1b[2J\x07") + '\n' + "cd";
  struct Case {
    std::vector<std::string> words;
    const char* shows;
  };
  const Case cases[] = {
      {{"--seconds", huge + "x"}, "(52428801 bytes)"},
      {{huge}, "(52428800 bytes)"},
      {{"--size", controls}, "'ab\\x1b[2J\\x07\\x0acd'"},
      {{controls}, "'ab\\x1b[2J\\x07\\x0acd'"},
  };
  for (const Case& c : cases) {
    sw::HostOptions o;
    std::string error;
    EXPECT_FALSE(parse(c.words, o, error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find(c.shows), std::string::npos) << error;
    // The cast matters where char is signed: a byte from 0x80 up would be negative and fail. The
    // bound 0x20 is the space, so a raw newline or ESC is caught.
    for (char ch : error) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << error;
  }
}

TEST(HostOptions, GameOptionsAreKeptInOrderAndOnlyWhenTheGameHasThem) {
  sw::HostOptions o;
  std::string error;
  // --mode is given twice and both values stay, in the order typed and with --level between them;
  // the later one does not replace the earlier.
  ASSERT_TRUE(parse({"--mode", "TargetMode", "--level", "3", "--mode", "RandomMode"}, o, error,
                    {"--mode", "--level"}))
      << error;
  ASSERT_EQ(o.gameOptions.size(), 3u);
  EXPECT_EQ(o.gameOptions[0].value, "TargetMode");
  EXPECT_EQ(o.gameOptions[1].flag, "--level");
  EXPECT_EQ(o.gameOptions[2].value, "RandomMode");

  // A game without the option does not know it.
  sw::HostOptions none;
  EXPECT_FALSE(parse({"--mode", "TargetMode"}, none, error, {}));
  EXPECT_NE(error.find("--mode"), std::string::npos) << error;
}

TEST(HostOptions, FrameTimesAtBothEndsOfTheRangeAreKept) {
  // 0.3333333333333333 reads as the same double as 1.0 / 3.0, so this pair shows that the range
  // includes both of its ends.
  for (const char* dt : {"0.0001", "0.3333333333333333"}) {
    sw::HostOptions o;
    std::string error;
    EXPECT_TRUE(parse({"--headless", "--dt", dt}, o, error)) << dt << ": " << error;
    EXPECT_EQ(o.kind, sw::HostKind::Headless);
    EXPECT_DOUBLE_EQ(o.dt, std::stod(dt));
  }
}

TEST(HostOptions, ScreenshotsOffscreenAreKept) {
  sw::HostOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--offscreen", "--screenshot", "0.5:a.png"}, o, error)) << error;
  EXPECT_EQ(o.screenshots.size(), 1u);
}

// The frame-times file's numbers are printf's, digit for digit.
TEST(NumberText, FixedNumbersAreWrittenAsPrintfWritesThem) {
  // The values aim at rounding and length. 0.0625 is exactly one sixteenth, a true tie between
  // 0.062 and 0.063 at 3 places, while 0.0005 has no exact double and so is no tie. 999.9995 at 1
  // place carries through every digit to 1000.0, and -0.0004 at 3 places keeps its sign.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                0.0005,
                                0.0015,
                                0.0625,
                                0.0875,
                                2.5,
                                0.12345,
                                -0.0004,
                                -3.25,
                                999.9995,
                                1e-300,
                                123456789.123456,
                                4e14,
                                1e300,
                                -1e300,
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::max()};
  // Durations are whole nanoseconds in milliseconds: every half of the last place comes up.
  for (long ns = 0; ns < 200000; ns += 7) values.push_back(double(ns) / 1e6);
  for (double v : values)
    for (int digits : {0, 1, 3, 4, 6}) {
      // The largest double has 309 digits before the point; with a sign, the point, 6 places and
      // the terminator that is 318 characters, so 400 is enough. writeFixed returns the end of its
      // text, and the test puts the terminator there for the string comparison.
      char ours[400], theirs[400];
      *sw::writeFixed(ours, ours + sizeof ours, v, digits) = '\0';
      std::snprintf(theirs, sizeof theirs, "%.*f", digits, v);
      // Stops at the first mismatch, since one rounding mistake could otherwise report thousands
      // of values.
      ASSERT_STREQ(ours, theirs) << v << " to " << digits << " places";
    }
}

}  // namespace

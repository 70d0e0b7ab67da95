// The command line: every option, and the errors that name what is wrong.

#include <gtest/gtest.h>

#include "platform/host/host_options.h"

namespace {

struct Args {
  std::vector<std::string> words;
  std::vector<char*> argv;
  explicit Args(std::vector<std::string> w) : words(std::move(w)) {
    words.insert(words.begin(), "swerve");
    for (auto& s : words) argv.push_back(s.data());
  }
  int argc() { return int(argv.size()); }
};

bool parse(std::vector<std::string> words, sw::HostOptions& o, std::string& error) {
  Args a(std::move(words));
  return sw::parseHostOptions(a.argc(), a.argv.data(), o, error);
}

TEST(HostOptions, ReadsEveryOption) {
  sw::HostOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--scene", "Game Play", "--mode", "RandomMode", "--seed", "42",
                     "--prefs", "/tmp/p", "--size", "1920x1080", "--dt", "0.02", "--seconds", "12.5",
                     "--script", "s.txt", "--trace", "t.jsonl", "--state-at", "1", "--state-at",
                     "2.5", "--gui-at", "3", "--screenshot", "3:intro.png", "--editor"},
                    o, error))
      << error;
  EXPECT_EQ(o.kind, sw::HostKind::Headless);
  EXPECT_EQ(o.scene, "Game Play");
  EXPECT_EQ(o.mode, "RandomMode");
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
  };
  for (const Case& c : cases) {
    sw::HostOptions o;
    std::string error;
    EXPECT_FALSE(parse(c.words, o, error)) << c.named;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

}  // namespace

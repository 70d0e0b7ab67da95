// The preferences store: values, restarts, damaged files and interrupted writes.

#include "platform/core/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("swerve-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    trace.captureInMemory(true);
    log.setEcho(false);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string file() const { return (folder / "prefs.json").string(); }
  void write(const std::string& text) {
    fs::create_directories(folder);
    std::ofstream(file(), std::ios::binary) << text;
  }
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The damaged copies beside the store.
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().starts_with("prefs.json.damaged-")) out.push_back(e.path());
    return out;
  }
  int warnings() const {
    int n = 0;
    for (auto& r : trace.records()) n += r.value("level", "") == "warning";
    return n;
  }

  fs::path folder;
  sw::Trace trace;
  sw::Log log{trace};
};

TEST_F(PrefsTest, AbsentKeysReadAsEmptyTextAndZero) {
  sw::Prefs p(log, trace);
  p.open(folder.string());
  EXPECT_EQ(p.getString("Music"), "");
  EXPECT_EQ(p.getInt("time_high"), 0);
  EXPECT_FALSE(fs::exists(file()));  // reading writes nothing
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
  {
    sw::Prefs p(log, trace);
    p.open(folder.string());
    p.setString("Music", "ON");
    p.setInt("target_high", 1500);
    p.setInt("target_high", -3);
  }
  sw::Prefs again(log, trace);
  again.open(folder.string());
  EXPECT_EQ(again.getString("Music"), "ON");
  EXPECT_EQ(again.getInt("target_high"), -3);
}

TEST_F(PrefsTest, AKeyHoldsOneKindOfValue) {
  sw::Prefs p(log, trace);
  p.open(folder.string());
  p.setString("Sound", "ON");
  EXPECT_EQ(p.getInt("Sound"), 0);
  p.setInt("Sound", 7);
  EXPECT_EQ(p.getString("Sound"), "");
  EXPECT_EQ(p.getInt("Sound"), 7);
}

TEST_F(PrefsTest, EveryChangeIsTracedAndWrittenAtOnce) {
  sw::Prefs p(log, trace);
  p.open(folder.string());
  p.setInt("random_mode", 1);
  p.setInt("random_mode", 1);  // no change: no write, no record
  int records = 0;
  for (auto& r : trace.records()) records += r["kind"] == "prefs";
  EXPECT_EQ(records, 1);
  std::ifstream in(file());
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("random_mode"), std::string::npos);
  EXPECT_FALSE(fs::exists(file() + ".tmp"));
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideWithOneWarning) {
  const char* damaged[] = {"{\"Music\": \"ON\", ", "\x00\x01garbage", "[1, 2, 3]", ""};
  for (const char* text : damaged) {
    fs::remove_all(folder);
    trace.clearRecords();
    write(text);
    sw::Prefs p(log, trace);
    p.open(folder.string());
    EXPECT_EQ(p.getString("Music"), "") << text;
    EXPECT_EQ(warnings(), 1) << text;
    int aside = 0;
    for (auto& e : fs::directory_iterator(folder))
      aside += e.path().filename().string().starts_with("prefs.json.damaged-");
    EXPECT_EQ(aside, 1) << text;
    // The warning names where the file went.
    bool named = false;
    for (auto& r : trace.records())
      if (r.value("level", "") == "warning" &&
          r["text"].get<std::string>().find(".damaged-") != std::string::npos)
        named = true;
    EXPECT_TRUE(named);
    // And the store works again from empty.
    p.setString("Music", "OFF");
    sw::Prefs again(log, trace);
    again.open(folder.string());
    EXPECT_EQ(again.getString("Music"), "OFF");
  }
}

TEST_F(PrefsTest, BytesAfterTheObjectAreDamage) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    bool damaged;
  };
  const Case cases[] = {
      // The literals' own length, so each keeps its embedded NUL and nothing past it.
      {"{\"Music\":\"ON\"}\0{\"more\":1}"s, true},
      {"{\"Music\":\"ON\"}\0"s, true},
      {"{\"Music\":\"O\0N\"}"s, true},
      {"{\"Music\":\"ON\"} x", true},
      {"{\"Music\":\"ON\"}{}", true},
      {"{\"Music\":\"ON\"} \n\t\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    fs::remove_all(folder);
    trace.clearRecords();
    write(c.text);
    sw::Prefs p(log, trace);
    p.open(folder.string());
    EXPECT_EQ(p.getString("Music"), c.damaged ? "" : "ON");
    EXPECT_EQ(warnings(), c.damaged ? 1 : 0);
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), c.damaged ? 1u : 0u);
    // The copy is the file as it was, tail and all.
    if (c.damaged) {
      EXPECT_EQ(contents(aside[0]), c.text);
    }
  }
}

TEST_F(PrefsTest, OnlyARegularFileUnderOneMebibyteIsRead) {
  // Each makes prefs.json something other than a small regular file; none may block, grow
  // without end or be read.
  const fs::path outside =
      fs::temp_directory_path() / ("swerve-prefs-target-" + std::to_string(::getpid()));
  std::ofstream(outside) << "{\"Music\":\"ON\"}";
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    bool damaged;
  };
  const std::string big = "{\"Music\":\"ON\",\"pad\":\"" + std::string(1 << 20, 'x') + "\"}";
  const Case cases[] = {
      {"a pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, true},
      {"a link to an endless device",
       [](const std::string& f) { fs::create_symlink("/dev/zero", f); }, true},
      {"a folder", [](const std::string& f) { fs::create_directories(f); }, true},
      {"a valid file above 1 MiB", [&](const std::string& f) { std::ofstream(f) << big; }, true},
      {"a link to a small file", [&](const std::string& f) { fs::create_symlink(outside, f); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    trace.clearRecords();
    c.make(file());
    const auto kind = fs::symlink_status(file()).type();
    sw::Prefs p(log, trace);
    p.open(folder.string());
    EXPECT_EQ(p.getString("Music"), c.damaged ? "" : "ON");
    EXPECT_EQ(warnings(), c.damaged ? 1 : 0);
    if (!c.damaged) continue;
    // Kept aside as it was: the same kind of entry, untouched.
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), kind);
    EXPECT_FALSE(fs::exists(fs::symlink_status(file())));
    p.setString("Music", "OFF");
    sw::Prefs again(log, trace);
    again.open(folder.string());
    EXPECT_EQ(again.getString("Music"), "OFF");
  }
  EXPECT_EQ(contents(outside), "{\"Music\":\"ON\"}");
  fs::remove(outside);
}

TEST_F(PrefsTest, ADamagedCopyIsNeverReplaced) {
  // Three damaged files within the same second each keep their copy.
  const std::string texts[] = {"{\"first\": ", "{\"second\": ", "{\"third\": "};
  for (const std::string& t : texts) {
    write(t);
    sw::Prefs p(log, trace);
    p.open(folder.string());
  }
  std::vector<std::string> kept;
  for (const fs::path& a : asideFiles()) kept.push_back(contents(a));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{texts[0], texts[1], texts[2]}));
}

TEST_F(PrefsTest, IntegersOutsideThe32BitRangeReadAsAbsentWithOneWarning) {
  // "beyond" and "below" need more than 64 bits: JSON readers give them as floats.
  write(
      "{\"big\": 4294967296, \"over\": 2147483648, \"under\": -2147483649, \"huge\": "
      "18446744073709551615,"
      " \"beyond\": 18446744073709551616, \"below\": -99999999999999999999999,"
      " \"max\": 2147483647, \"min\": -2147483648, \"Music\": \"ON\"}");
  sw::Prefs p(log, trace);
  p.open(folder.string());
  for (const char* key : {"big", "over", "under", "huge", "beyond", "below"}) {
    EXPECT_FALSE(p.has(key)) << key;
    EXPECT_EQ(p.getInt(key), 0) << key;
  }
  EXPECT_EQ(p.getInt("max"), 2147483647);
  EXPECT_EQ(p.getInt("min"), -2147483647 - 1);
  EXPECT_EQ(p.getString("Music"), "ON");
  EXPECT_EQ(warnings(), 1);
  std::string text;
  for (auto& r : trace.records())
    if (r.value("level", "") == "warning") text = r["text"];
  for (const char* key : {"big", "over", "under", "huge", "beyond", "below"})
    EXPECT_NE(text.find(key), std::string::npos) << text;
  EXPECT_TRUE(asideFiles().empty());
}

TEST_F(PrefsTest, AStaleTemporaryFileIsRemovedAtStart) {
  const fs::path outside =
      fs::temp_directory_path() / ("swerve-prefs-tmp-target-" + std::to_string(::getpid()));
  std::ofstream(outside) << "keep me";
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"a half-written file",
       [](const std::string& f) { std::ofstream(f) << "{\"time_high\": 12"; }},
      // Writing through either would block on the pipe or change the file it points to.
      {"a pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a link", [&](const std::string& f) { fs::create_symlink(outside, f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.make(file() + ".tmp");
    sw::Prefs p(log, trace);
    p.open(folder.string());
    EXPECT_FALSE(fs::exists(fs::symlink_status(file() + ".tmp")));
    p.setInt("time_high", 5);
    EXPECT_TRUE(p.lastWriteOk());
  }
  EXPECT_EQ(contents(outside), "keep me");
  fs::remove(outside);
}

// A folder at the temporary name would make every write of every later run fail.
TEST_F(PrefsTest, AFolderAtTheTemporaryNameIsMovedAsideAndWritesWork) {
  fs::create_directories(folder / "prefs.json.tmp" / "inside");
  {
    sw::Prefs p(log, trace);
    p.open(folder.string());
    p.setInt("time_high", 5);
    EXPECT_TRUE(p.lastWriteOk());
  }
  EXPECT_EQ(warnings(), 1);
  sw::Prefs again(log, trace);
  again.open(folder.string());
  EXPECT_EQ(again.getInt("time_high"), 5);
  EXPECT_EQ(warnings(), 1) << "said once: the folder is out of the way";
  int moved = 0;
  for (auto& e : fs::directory_iterator(folder))
    moved +=
        e.path().filename().string().starts_with("prefs.json.tmp.damaged-") && fs::is_directory(e);
  EXPECT_EQ(moved, 1);
}

// The store as written is always one the next start reads: a file the reader would refuse as
// too large loses every score at the next start.
TEST_F(PrefsTest, WhatIsWrittenIsReadBackWhateverItsSize) {
  // Just under the reader's limit as given, well over it once indented for writing.
  std::string text = "{";
  for (int i = 0; text.size() < 900000; ++i)
    text += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":1";
  text += "}";
  write(text);
  {
    sw::Prefs p(log, trace);
    p.open(folder.string());
    ASSERT_TRUE(p.has("k0"));
    p.setInt("time_high", 77);
    EXPECT_TRUE(p.lastWriteOk());
  }
  EXPECT_LE(fs::file_size(file()), size_t(1) << 20);
  sw::Prefs again(log, trace);
  again.open(folder.string());
  EXPECT_EQ(again.getInt("time_high"), 77);
  EXPECT_TRUE(again.has("k0"));
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_EQ(warnings(), 0);

  // Past even a compact file's room nothing is written: the last file stays whole.
  again.setString("pad", std::string(200000, 'x'));
  EXPECT_FALSE(again.lastWriteOk());
  EXPECT_EQ(warnings(), 1);
  sw::Prefs third(log, trace);
  third.open(folder.string());
  EXPECT_EQ(third.getInt("time_high"), 77);
  EXPECT_TRUE(asideFiles().empty());
}

TEST_F(PrefsTest, CrashBetweenWriteAndRenameKeepsTheLastGoodValues) {
  {
    sw::Prefs p(log, trace);
    p.open(folder.string());
    p.setInt("time_high", 900);
  }
  // What a crash leaves: a half-written new file that was never renamed.
  std::ofstream(file() + ".tmp") << "{\"time_high\": 12";
  sw::Prefs p(log, trace);
  p.open(folder.string());
  EXPECT_EQ(p.getInt("time_high"), 900);
  EXPECT_EQ(warnings(), 0);
  p.setInt("time_high", 1000);
  sw::Prefs again(log, trace);
  again.open(folder.string());
  EXPECT_EQ(again.getInt("time_high"), 1000);
}

TEST_F(PrefsTest, UnwritableFolderWarnsAndKeepsValuesInMemory) {
  fs::create_directories(folder);
  sw::Prefs p(log, trace);
  p.open(folder.string());
  // A directory where the temporary file should go makes the write fail.
  fs::create_directories(file() + ".tmp");
  p.setString("Music", "ON");
  EXPECT_FALSE(p.lastWriteOk());
  EXPECT_EQ(p.getString("Music"), "ON");
  EXPECT_EQ(warnings(), 1);
}

}  // namespace

// The preferences store: values, restarts, damaged files and interrupted writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/trace.h"

namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("swerve-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
      if (r.value("level", "") == "warning" && r["text"].get<std::string>().find(".damaged-") != std::string::npos)
        named = true;
    EXPECT_TRUE(named);
    // And the store works again from empty.
    p.setString("Music", "OFF");
    sw::Prefs again(log, trace);
    again.open(folder.string());
    EXPECT_EQ(again.getString("Music"), "OFF");
  }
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

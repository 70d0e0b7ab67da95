// The one reader of the game's files: regular files (or links to them) only, never blocking,
// never more than its cap, and paths that stay inside their folder.

#include "platform/core/asset_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using sw::AssetFile;

namespace {

// Reads files of several kinds through AssetFile::read and checks the status, the bytes and the
// reason given. The fixture gives each test a fresh folder holding a 12-byte real.txt, and the
// tests pass 12 as the cap, so that file just fits. The path check at the end uses plain strings
// and needs no folder.
class AssetFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("swerve-asset-file-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads it.
    std::ofstream(folder / "real.txt", std::ios::binary) << "twelve bytes";
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(AssetFileTest, ARegularFileOrALinkToOneIsReadWhole) {
  fs::create_symlink(folder / "real.txt", folder / "link.txt");
  for (const char* name : {"real.txt", "link.txt"}) {
    std::vector<unsigned char> bytes;
    std::string why;
    ASSERT_EQ(AssetFile::read((folder / name).string(), 12, bytes, why), AssetFile::Status::Read)
        << why;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "twelve bytes");
  }
  std::vector<unsigned char> bytes;
  std::string why;
  EXPECT_EQ(AssetFile::read((folder / "none.txt").string(), 12, bytes, why),
            AssetFile::Status::Missing);
  // Going through a regular file as if it were a folder is a different system error (ENOTDIR) from
  // an absent name (ENOENT), yet both must come back as Missing.
  EXPECT_EQ(AssetFile::read((folder / "real.txt" / "x").string(), 12, bytes, why),
            AssetFile::Status::Missing);
}

// Each of these crashed, hung or ate memory when read as a file.
TEST_F(AssetFileTest, AnythingElseIsRefusedAtOnceSayingWhatItIs) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends. The last
  // file is 13 bytes, one over the cap.
  const Case cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "folder"},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"a file over the cap", [](const fs::path& p) { std::ofstream(p) << std::string(13, 'x'); },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path p = folder / "thing";
    // Removes a link itself, not what it points to, so clearing the /dev/zero link leaves the
    // device alone.
    fs::remove_all(p);
    c.make(p);
    // Starts with old content, to show that a refusal empties the buffer.
    std::vector<unsigned char> bytes{1, 2, 3};
    std::string why;
    EXPECT_EQ(AssetFile::read(p.string(), 12, bytes, why), AssetFile::Status::Refused);
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_TRUE(bytes.empty());
  }
}

// Only a part that is exactly ".." counts as going up, so "..x/y" is accepted. "a/.." is refused
// although it ends at the folder itself, and backslashes separate parts too.
TEST(AssetPaths, OnlyPathsInsideTheFolderStayInside) {
  for (const char* inside :
       {"ads/native_catalogue.json", "a", "a/b/c.png", "..x/y", "x../y", "a/./b"})
    EXPECT_TRUE(AssetFile::staysInside(inside)) << inside;
  for (const char* outside : {"", "..", "../x", "a/../../x", "a/..", "/etc/passwd", "a\\..\\b",
                              "../../../../../dev/zero"})
    EXPECT_FALSE(AssetFile::staysInside(outside)) << outside;
}

}  // namespace

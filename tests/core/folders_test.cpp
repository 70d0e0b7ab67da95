// The program folder and the preferences folder are found without SDL on Linux: they must be
// the folders SDL gives, which the game used before and which a window run still reads.

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/prefs.h"
#include "platform/core/program_folder.h"

namespace fs = std::filesystem;

namespace {

std::string sdlAnswer(char* text) {
  std::string s = text ? text : "";
  SDL_free(text);
  return s;
}

// Sets an environment variable (or unsets it, for nullopt) and puts it back at the end.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvironmentVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Folders, TheProgramFolderIsSdls) {
  const std::string folder = sw::programFolder();
  EXPECT_EQ(folder, sdlAnswer(SDL_GetBasePath()));
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
}

TEST(Folders, ThePreferencesFolderIsSdlsAndIsMade) {
  const fs::path root = fs::temp_directory_path() / ("swerve_folders_" + std::to_string(getpid()));
  struct Case {
    std::optional<std::string> data, home;
  };
  const Case cases[] = {
      {root.string() + "/data", root.string() + "/home"},
      {root.string() + "/data/", root.string() + "/home"},
      {std::nullopt, root.string() + "/home"},
      {std::nullopt, root.string() + "/home/"},
  };
  for (const Case& c : cases) {
    fs::remove_all(root);
    fs::create_directories(root);
    const EnvironmentVariable data("XDG_DATA_HOME", c.data), home("HOME", c.home);
    const std::string ours = sw::Prefs::defaultFolder("SwerveTest");
    SCOPED_TRACE(ours);
    EXPECT_TRUE(fs::is_directory(ours));
    fs::remove_all(root);
    fs::create_directories(root);
    EXPECT_EQ(ours, sdlAnswer(SDL_GetPrefPath("SwerveTest", "SwerveTest")));
  }
  {
    // Nowhere to keep them: no folder, as SDL says.
    const EnvironmentVariable data("XDG_DATA_HOME", std::nullopt), home("HOME", std::nullopt);
    EXPECT_EQ(sw::Prefs::defaultFolder("SwerveTest"), "");
    EXPECT_EQ(sdlAnswer(SDL_GetPrefPath("SwerveTest", "SwerveTest")), "");
  }
  fs::remove_all(root);
}

}  // namespace

#pragma once
// A test program's files live in one folder of its own under the system's temporary folder. It
// goes when the program ends, unless a test failed: then its files stay, to show what happened.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// The program's folder, made at first use.
inline const std::filesystem::path& scratchRoot() {
  struct Root {
    std::filesystem::path path;
    Root() {
      // Made before this one, so it is still there when this one goes.
      (void)testing::UnitTest::GetInstance();
      path = std::filesystem::temp_directory_path() / ("swerve-test-" + std::to_string(::getpid()));
      std::filesystem::create_directories(path);
    }
    ~Root() {
      if (testing::UnitTest::GetInstance()->Failed()) {
        std::fprintf(stderr, "the test files are kept in %s\n", path.c_str());
        return;
      }
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Root root;
  return root.path;
}

// A path inside the program's folder.
inline std::filesystem::path scratchPath(const std::string& name) {
  return scratchRoot() / name;
}

// An empty folder inside the program's folder.
inline std::filesystem::path scratchFolder(const std::string& name) {
  const std::filesystem::path dir = scratchPath(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

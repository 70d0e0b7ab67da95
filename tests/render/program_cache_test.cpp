// Compiled programs kept on disk: the next build takes the driver's binary instead of
// compiling, and a damaged or foreign file is compiled over, never trusted.

#include "platform/render/program_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/render/gl_program.h"
#include "platform/render/shader_sources.h"
#include "render_fixture.h"

namespace fs = std::filesystem;

namespace {

using ProgramCacheTest = swtest::OffscreenTest;
using namespace sw::shaders;

fs::path onlyFile(const fs::path& folder) {
  fs::path found;
  int count = 0;
  for (const auto& e : fs::directory_iterator(folder)) found = e.path(), ++count;
  return count == 1 ? found : fs::path();
}

TEST_F(ProgramCacheTest, AKeptProgramIsTakenBackAndADamagedOneCompiledOver) {
  const fs::path folder =
      fs::temp_directory_path() / ("swerve-programs-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const sw::ProgramCache cache(folder.string());
  std::string error;
  sw::GlProgram first;
  ASSERT_TRUE(first.build("GUI", kGuiVertex, kGuiFragment, error, &cache)) << error;
  const fs::path file = onlyFile(folder);
  ASSERT_FALSE(file.empty()) << "one file for the program";
  const auto size = fs::file_size(file);

  // Taken back: the binary links, with the program's own uniforms.
  const GLuint kept = cache.load(kGuiVertex, kGuiFragment);
  ASSERT_NE(kept, 0u);
  EXPECT_NE(glGetUniformLocation(kept, "uScreen"), -1);
  glDeleteProgram(kept);
  EXPECT_EQ(cache.load(kSkyVertex, kSkyFragment), 0u) << "other sources have no binary";

  // The driver's own format tag before bytes that are no program, then shorter damage.
  std::string format(4, '\0');
  std::ifstream(file, std::ios::binary).read(format.data(), 4);
  for (const std::string& damage :
       {format + "bytes that are no program at all", std::string("abc"), std::string()}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
    sw::GlProgram again;
    ASSERT_TRUE(again.build("GUI", kGuiVertex, kGuiFragment, error, &cache)) << error;
    EXPECT_NE(again.uniform("uScreen"), -1);
    EXPECT_EQ(fs::file_size(file), size) << "the damaged file is replaced";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  fs::remove_all(folder);
}

// A folder crashed the start, a pipe hung it and a link to /dev/zero ate memory without end:
// each is passed over with a warning, the program compiled, and (where the name can be taken
// back) the binary kept again.
TEST_F(ProgramCacheTest, AnythingButARegularFileInTheCachesPlaceIsPassedOver) {
  const fs::path folder =
      fs::temp_directory_path() / ("swerve-programs-bad-" + std::to_string(::getpid()));
  const fs::path outside = folder.string() + "-outside";
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> make;
    bool warns;  // on the file itself
    bool keeps;  // a binary is kept again at the file's name
  };
  const Case cases[] = {
      {"a folder at the file", [](const fs::path& f) { fs::create_directories(f / "x"); }, true,
       false},
      {"a pipe at the file", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       true, true},
      {"/dev/zero at the file", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, true,
       true},
      {"a pipe at the temporary file",
       [](const fs::path& f) { ASSERT_EQ(::mkfifo((f.string() + ".tmp").c_str(), 0600), 0); },
       false, true},
      {"a link at the temporary file",
       [&](const fs::path& f) { fs::create_symlink(outside, f.string() + ".tmp"); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    std::ofstream(outside) << "keep me";
    sw::Trace trace;
    trace.captureInMemory(true);
    sw::Log log(trace);
    log.setEcho(false);
    const sw::ProgramCache cache(folder.string(), &log);
    std::string error;
    sw::GlProgram first;
    ASSERT_TRUE(first.build("GUI", kGuiVertex, kGuiFragment, error, &cache)) << error;
    const fs::path file = onlyFile(folder);
    ASSERT_FALSE(file.empty());
    fs::remove(file);
    c.make(file);

    sw::GlProgram p;
    ASSERT_TRUE(p.build("GUI", kGuiVertex, kGuiFragment, error, &cache)) << error;
    EXPECT_NE(p.uniform("uScreen"), -1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    int warnings = 0;
    for (const auto& r : trace.records())
      warnings += r.value("level", "") == "warning" &&
                  r["text"].get<std::string>().find(file.filename().string()) != std::string::npos;
    if (c.warns) {
      EXPECT_GE(warnings, 1);
    }
    EXPECT_EQ(fs::is_regular_file(fs::symlink_status(file)), c.keeps);
    if (c.keeps) {
      const GLuint kept = cache.load(kGuiVertex, kGuiFragment);
      EXPECT_NE(kept, 0u);
      glDeleteProgram(kept);
    }
    std::ifstream in(outside);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me") << "nothing is written through a link";
  }
  fs::remove_all(folder);
  fs::remove(outside);
}

TEST_F(ProgramCacheTest, WithoutAFolderNothingIsKept) {
  const sw::ProgramCache cache("");
  std::string error;
  sw::GlProgram p;
  ASSERT_TRUE(p.build("GUI", kGuiVertex, kGuiFragment, error, &cache)) << error;
  EXPECT_EQ(cache.load(kGuiVertex, kGuiFragment), 0u);
}

}  // namespace

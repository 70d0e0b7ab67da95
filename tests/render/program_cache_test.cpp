// Compiled programs kept on disk: the next build takes the driver's binary instead of
// compiling, and a damaged or foreign file is compiled over, never trusted.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/gl_program.h"
#include "platform/render/program_cache.h"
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
  const fs::path folder = fs::temp_directory_path() / ("swerve-programs-" + std::to_string(::getpid()));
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
  for (const std::string& damage : {format + "bytes that are no program at all", std::string("abc"), std::string()}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
    sw::GlProgram again;
    ASSERT_TRUE(again.build("GUI", kGuiVertex, kGuiFragment, error, &cache)) << error;
    EXPECT_NE(again.uniform("uScreen"), -1);
    EXPECT_EQ(fs::file_size(file), size) << "the damaged file is replaced";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  fs::remove_all(folder);
}

TEST_F(ProgramCacheTest, WithoutAFolderNothingIsKept) {
  const sw::ProgramCache cache("");
  std::string error;
  sw::GlProgram p;
  ASSERT_TRUE(p.build("GUI", kGuiVertex, kGuiFragment, error, &cache)) << error;
  EXPECT_EQ(cache.load(kGuiVertex, kGuiFragment), 0u);
}

}  // namespace

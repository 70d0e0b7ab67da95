// A damaged GUI font: refused before stb_truetype reads it, and every scene load names it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

namespace fs = std::filesystem;

namespace {

// Writes chosen font bytes into a temporary asset folder, runs a runtime with the GUI on it for
// one frame, and reports how that went. The tests start from the system's DejaVu files and cut or
// alter them, so each damaged case differs from a working font in a known way. runWith copies the
// outcome into a FontRun, since the runtime is gone by the time the expectations are checked.
const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";

// A file that cannot be opened gives an empty string, not an error, so callers have to check the
// size themselves.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct FontRun {
  int exitCode = 0;
  bool quit = false;
  std::string errors;
  bool fontLoaded = false;
};

// Runs one frame of an empty scene with the given font files in the asset folder.
FontRun runWith(const std::string& regular, const std::string& bold) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path assets = fs::temp_directory_path() / ("swerve-font-" + std::to_string(::getpid()));
  fs::remove_all(assets);
  fs::create_directories(assets / "fonts");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the runtime reads it.
  std::ofstream(assets / "fonts" / "DejaVuSans.ttf", std::ios::binary) << regular;
  std::ofstream(assets / "fonts" / "DejaVuSans-Bold.ttf", std::ios::binary) << bold;
  FontRun out;
  {
    // The inner block destroys the runtime before its asset folder is removed.
    sw::Runtime rt;
    rt.log().setEcho(false);
    rt.trace().captureInMemory(true);
    rt.resources().setAssetFolder(assets.string());
    rt.addModule<sw::Input>();
    auto& gui = rt.addModule<sw::Gui>(rt);
    out.fontLoaded = gui.font().loaded();
    rt.registerScene("Test", [](sw::Scene& s) { s.create("thing"); });
    rt.loadScene("Test");
    rt.frame(1.0f / 60.0f);
    out.quit = rt.quitRequested();
    out.exitCode = rt.exitCode();
    for (auto& r : rt.trace().records())
      if (r["kind"] == "error") out.errors += r["text"].get<std::string>() + "\n";
  }
  fs::remove_all(assets);
  return out;
}

TEST(FontCheck, ADamagedFontFailsTheSceneLoadNamingTheFile) {
  const std::string good = fileBytes(std::string(kSystemFonts) + "DejaVuSans.ttf");
  const std::string goodBold = fileBytes(std::string(kSystemFonts) + "DejaVuSans-Bold.ttf");
  // Stops here if the system font is missing; otherwise every case would start from empty bytes.
  ASSERT_GT(good.size(), 100000u);
  std::string lyingDirectory = good.substr(0, 12);
  // Byte 4 is the high byte of the big-endian table count. At 16 bytes an entry, 32512 tables
  // would need a directory of 520192 bytes.
  lyingDirectory[4] = char(0x7f);  // 32512 tables in a 12-byte file
  std::string farTable = good.substr(0, 4096);
  struct Case {
    const char* what;
    std::string regular, bold;
    const char* file;
    // Part of the expected message, so a case passes only when the font is refused for its own
    // reason.
    const char* says;
  };
  // The lengths sit on the limits: 11 bytes is one short of the 12-byte header, and 12 is the
  // header with no directory after it. The collection header passes its length explicitly because
  // the literal contains zero bytes. The last case pairs a good regular face with an empty bold
  // one, so checking just the first file would not be enough.
  const Case cases[] = {
      {"an empty file", "", goodBold, "DejaVuSans.ttf", "0 bytes"},
      {"eleven bytes", good.substr(0, 11), goodBold, "DejaVuSans.ttf", "too short"},
      {"the header alone", good.substr(0, 12), goodBold, "DejaVuSans.ttf", "table directory"},
      {"a directory longer than the file", lyingDirectory, goodBold, "DejaVuSans.ttf",
       "table directory"},
      {"cut after 4 KiB", farTable, goodBold, "DejaVuSans.ttf", "past the end"},
      {"cut in half", good.substr(0, good.size() / 2), goodBold, "DejaVuSans.ttf", "past the end"},
      {"not a font", std::string(5000, 'x'), goodBold, "DejaVuSans.ttf", "not a TrueType"},
      {"a cut collection header", std::string("ttcf\0\1\0\0\0\0\0\1", 12), goodBold,
       "DejaVuSans.ttf", "collection"},
      {"a damaged bold face", good, "", "DejaVuSans-Bold.ttf", "0 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FontRun r = runWith(c.regular, c.bold);
    EXPECT_FALSE(r.fontLoaded);
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.errors.find(std::string("fonts/") + c.file + "' is damaged"), std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("Scene 'Test' cannot be played"), std::string::npos) << r.errors;
  }
}

// The counterpart to the damaged cases: the same setup with whole files must pass, which ties
// those failures to the damage.
TEST(FontCheck, SoundFontsLoadAndTheSceneRuns) {
  const FontRun r = runWith(fileBytes(std::string(kSystemFonts) + "DejaVuSans.ttf"),
                            fileBytes(std::string(kSystemFonts) + "DejaVuSans-Bold.ttf"));
  EXPECT_TRUE(r.fontLoaded);
  EXPECT_FALSE(r.quit);
  EXPECT_EQ(r.errors, "");
}

}  // namespace

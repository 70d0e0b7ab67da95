// Swerve: a football free-kick game. The command line picks a window, an offscreen GL run or a
// headless run; see README.md for every option.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "match/constants.h"
#include "match/game_mode.h"
#include "match/scene_contract.h"
#include "match/shared_state.h"
#include "platform/core/heap.h"
#include "platform/host/engine.h"
#include "platform/host/main_loop.h"
#include "platform/host/token_text.h"
#include "scenes/scenes.h"

// The mode names and the default scene are written out by hand here, while the code takes them
// from kGameModes and names::kMainMenuScene, so a rename has to be made in both places.
static const char* kUsage =
    "usage: swerve [--headless | --offscreen] [options]\n"
    "  --scene NAME        first scene (default \"Main Menu\")\n"
    "  --mode NAME         mode chosen at start: TimeAttackMode, TargetMode, RandomMode;\n"
    "                      without --scene the match starts at once\n"
    "  --seed N            seed of the random source\n"
    "  --prefs DIR         folder of the preferences file\n"
    "  --assets DIR        folder of the game's assets\n"
    "  --size WxH          screen size (default 1280x800)\n"
    "  --dt S              frame time of headless and offscreen runs (default 1/60)\n"
    "  --seconds S         run time, then exit 0\n"
    "  --script FILE       input script\n"
    "  --trace FILE        trace file (default standard output)\n"
    "  --frame-times FILE  write each frame's milliseconds by step, then p50/p99, to FILE\n"
    "  --state-at T        write the shared state at run time T (repeatable)\n"
    "  --gui-at T          write the widgets drawn at run time T (repeatable)\n"
    "  --screenshot T:F    save the frame shown at run time T as PNG file F (repeatable)\n"
    "  --editor            start as the development editor would (mouse, no touches)\n"
    "  --fullscreen        start in fullscreen (F11 toggles)\n"
    "  --list-scenes       print the name of every scene, one a line, and exit\n"
    "  --list-modes        print the name of every mode, one a line, and exit\n";

// Works in stages: the flags that only print are answered first, then the game's setup is filled
// in, the command line is parsed and the engine is started and run. Bad options and a failed start
// both print to standard error and return 2; otherwise the main loop's result is the exit code.
int main(int argc, char** argv) {
  // A pass of its own ahead of the real parsing, so "--bogus --help" still prints the usage and
  // returns 0. The first of these flags found decides.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // For tools that cover every scene and mode, such as the monkey test.
    if (std::strcmp(argv[i], "--list-scenes") == 0) {
      // A bare runtime is enough to read the names, so no engine is started for this.
      sw::Runtime runtime;
      registerScenes(runtime);
      for (const std::string& name : runtime.sceneNames()) std::puts(name.c_str());
      return 0;
    }
    if (std::strcmp(argv[i], "--list-modes") == 0) {
      for (const GameModeNames& m : kGameModes) std::puts(m.name);
      return 0;
    }
  }
  sw::heap::keepLargeBlocksApart();
  sw::GameSetup setup;
  setup.appName = "Swerve";
  setup.registerScenes = registerScenes;
  setup.defaultScene = names::kMainMenuScene;
  setup.state = sharedStateJson;
  // Only a mode's name: any other text would start a match that no mode sets up.
  setup.options.push_back({"--mode", [](const std::string& mode, std::string& error) {
                             // An unknown name parses to None. The message names exactly three
                             // entries of kGameModes, so a mode added to that table must be added
                             // here as well.
                             if (parseGameMode(mode) == GameMode::None) {
                               error = "there is no mode named " + sw::quotedToken(mode) + " (" +
                                       kGameModes[0].name + ", " + kGameModes[1].name + " or " +
                                       kGameModes[2].name + ")";
                               return false;
                             }
                             // Kept in process-wide state that outlives scene loads, so the choice
                             // holds until something assigns another mode.
                             Constants::CURRENT_MODE = mode;
                             return true;
                           }});
  // The parser gets the flags from setup.options, so an option added above reaches it without a
  // second list to maintain.
  std::vector<std::string> gameFlags;
  for (const sw::GameOption& o : setup.options) gameFlags.push_back(o.flag);

  sw::HostOptions options;
  std::string error;
  if (!sw::parseHostOptions(argc, argv, options, error, gameFlags)) {
    std::fprintf(stderr, "swerve: %s\n", error.c_str());
    return 2;
  }
  // A mode given on the command line is a choice made in the menu: the match starts at once.
  const bool modeGiven =
      std::any_of(options.gameOptions.begin(), options.gameOptions.end(),
                  [](const sw::GameOptionValue& o) { return o.flag == "--mode"; });
  // An explicit --scene wins: --mode alone opens the match scene, while --mode with --scene keeps
  // the scene that was named.
  if (options.scene.empty() && modeGiven) options.scene = names::kGamePlayScene;

  // The engine is built from these options, so the first scene must be settled before this point.
  sw::Engine engine(options);
  if (!engine.start(setup, error)) {
    std::fprintf(stderr, "swerve: %s\n", error.c_str());
    return 2;
  }
  return sw::runMainLoop(engine);
}

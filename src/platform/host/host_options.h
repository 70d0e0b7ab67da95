#pragma once
// Command-line options of the program (see the README for each flag).

#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace sw {

enum class HostKind { Window, Headless, Offscreen };

struct Screenshot {
  double time = 0;  // run time in seconds
  std::string path;
};

// An option the game adds to the command line ("--mode NAME"), as given.
struct GameOptionValue {
  std::string flag;
  std::string value;
};

// Range of --dt in seconds.
inline constexpr double kMinFrameTime = 1e-4;
inline constexpr double kMaxFrameTime = 1.0 / 3.0;

struct HostOptions {
  HostKind kind = HostKind::Window;
  std::string scene;  // first scene; empty = the game's default
  unsigned seed = 0;
  bool seedGiven = false;
  std::string prefsDir;  // empty = the per-user data folder
  std::string assetDir;  // empty = next to the program, then the build tree
  Vec2 size{1280.0f, 800.0f};
  bool sizeGiven = false;
  double dt = 1.0 / 60.0;  // fixed frame time headless and offscreen
  double seconds = -1;     // run time before exit; < 0 = until quit
  std::string scriptFile;
  std::string traceFile;       // empty = standard output (headless/offscreen)
  std::string frameTimesFile;  // empty = none
  std::vector<double> stateAt;
  std::vector<double> guiAt;
  std::vector<Screenshot> screenshots;
  bool editor = false;  // start as the development editor would
  bool fullscreen = false;
  int samples = -1;                          // multisampling; < 0 = 4 in a window, none offscreen
  std::vector<GameOptionValue> gameOptions;  // in command-line order
};

// Parses argv; `gameFlags` are the game's own options, each taking one value. On a bad option
// returns false and sets `error` to a message naming it.
bool parseHostOptions(int argc, char** argv, HostOptions& out, std::string& error,
                      std::span<const std::string> gameFlags = {});

}  // namespace sw

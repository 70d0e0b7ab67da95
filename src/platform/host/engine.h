#pragma once
// Puts the runtime and its host backend together and runs frames: script input, trace records,
// screenshots. The backend owns the kind of run; the engine only asks it.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame_times.h"
#include "host_options.h"
#include "platform/core/runtime.h"

namespace sw {

class Gui;
class HostBackend;
class Input;
class Script;

// An option the game adds to the command line: "FLAG VALUE".
struct GameOption {
  std::string flag;
  // Applies the value before the first scene loads; false, with `error` set, when it is bad.
  std::function<bool(const std::string& value, std::string& error)> apply;
};

// What the game gives the host.
struct GameSetup {
  // Window title, preferences folder, and (in lower case) the screenshot file prefix.
  std::string appName;
  // Registers every scene the game has.
  std::function<void(Runtime&)> registerScenes;
  // First scene when --scene is not given.
  std::string defaultScene;
  // The game's own command-line options.
  std::vector<GameOption> options;
  // The shared state for "state" trace records.
  std::function<nlohmann::json()> state;
};

class Engine {
 public:
  explicit Engine(HostOptions options);
  ~Engine();

  // Builds the runtime and modules; false (with the reason in `error`) when it cannot start.
  bool start(const GameSetup& setup, std::string& error);
  // Runs one frame (or, while the backend is suspended, idles once); false when the run is
  // over: its time has passed, the window closed or the game quit. Allocates nothing.
  bool step();
  // Writes the closing records; returns the exit status. Call once, after the last step
  // (runMainLoop does both).
  int finish();

  Runtime& runtime() { return *runtime_; }

 private:
  void writeState();
  // Writes the records and screenshots due once run time has reached their times.
  void afterFrame(double runTime);

  HostOptions options_;
  GameSetup setup_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<HostBackend> backend_;
  std::unique_ptr<Script> script_;
  FrameTimes frameTimes_;
  // Which of the --state-at, --gui-at and --screenshot times have been served.
  std::vector<bool> stateDone_, guiDone_, shotDone_;
  std::vector<double> screenshotTimes_;
  Input* input_ = nullptr;
  Gui* gui_ = nullptr;
};

}  // namespace sw

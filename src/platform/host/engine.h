#pragma once
// Puts the runtime and the platform modules together for a kind of run (window, offscreen,
// headless) and drives the frame loop: script input, trace records, screenshots.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame_times.h"
#include "host_options.h"
#include "platform/core/runtime.h"

namespace sw {

class HostBackend;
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
  // Runs frames until the run time is over, the window closes or the game quits.
  // Returns the exit status.
  int run();

  Runtime& runtime() { return *runtime_; }

  // Adds the platform modules a run of this kind has (also used by tests that build their
  // own runtime).
  static void addModules(Runtime& runtime, HostKind kind, bool editor);

 private:
  void writeState();

  HostOptions options_;
  GameSetup setup_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<HostBackend> backend_;
  std::unique_ptr<Script> script_;
  FrameTimes frameTimes_;
};

}  // namespace sw

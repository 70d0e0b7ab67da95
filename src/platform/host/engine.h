#pragma once
// Puts the runtime and the platform modules together for a kind of run (window, offscreen,
// headless) and drives the frame loop: script input, trace records, screenshots.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "host_options.h"
#include "platform/core/runtime.h"

namespace sw {

class HostBackend;
class Script;

// What the game gives the host.
struct GameSetup {
  // Registers every scene the game has.
  std::function<void(Runtime&)> registerScenes;
  // First scene when --scene is not given.
  std::string defaultScene;
  // Applies --mode before the first scene loads.
  std::function<void(const std::string& mode)> setMode;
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
};

}  // namespace sw

#include "engine.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "host_backend.h"
#include "platform/core/program_folder.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "script.h"

#ifndef SWERVE_DEFAULT_ASSET_DIR
#define SWERVE_DEFAULT_ASSET_DIR ""
#endif

namespace sw {

static constexpr double kTimeEpsilon = 1e-9;
// The exit status of a run whose trace or frame-times file could not be written whole.
static constexpr int kOutputFailedExit = 4;

Engine::Engine(HostOptions options) : options_(std::move(options)) {}
Engine::~Engine() {
  // The runtime's objects and GL resources go before the context does.
  runtime_.reset();
  backend_.reset();
}

static std::string findAssetFolder(const HostOptions& o) {
  namespace fs = std::filesystem;
  if (!o.assetDir.empty()) return o.assetDir;
  // Installed layout first (assets beside the program), then the build tree.
  const std::string program = programFolder();
  if (!program.empty()) {
    fs::path beside = fs::path(program) / "assets";
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return beside.string();
  }
  return SWERVE_DEFAULT_ASSET_DIR;
}

// Time i of `times` is not yet served and run time has reached it.
static bool isDue(const std::vector<double>& times, const std::vector<bool>& done, size_t i,
                  double runTime) {
  return !done[i] && runTime + kTimeEpsilon >= times[i];
}

static bool anyDue(const std::vector<double>& times, const std::vector<bool>& done,
                   double runTime) {
  for (size_t i = 0; i < times.size(); ++i)
    if (isDue(times, done, i, runTime)) return true;
  return false;
}

// Each time in `times` that is due: marks it served and calls `serve` with its index.
template <typename Serve>
static void serveDue(const std::vector<double>& times, std::vector<bool>& done, double runTime,
                     Serve serve) {
  for (size_t i = 0; i < times.size(); ++i) {
    if (!isDue(times, done, i, runTime)) continue;
    done[i] = true;
    serve(i);
  }
}

bool Engine::start(const GameSetup& setup, std::string& error) {
  setup_ = setup;
  // A bad script stops the run before anything starts.
  script_ = std::make_unique<Script>();
  if (!options_.scriptFile.empty() &&
      !script_->load(options_.scriptFile, options_.size, options_.dt, error))
    return false;
  if (!options_.frameTimesFile.empty()) {
    const size_t frames = options_.seconds > 0 ? size_t(options_.seconds / options_.dt) + 2 : 4096;
    if (!frameTimes_.open(options_.frameTimesFile, frames, error)) return false;
  }
  backend_ = makeHostBackend(options_.kind);
  const RunProfile profile = backend_->profile();
  runtime_ = std::make_unique<Runtime>();
  Runtime& rt = *runtime_;
  const bool traced = profile.traceByDefault || !options_.traceFile.empty();
  if (traced && !rt.trace().openFile(options_.traceFile)) {
    error = "cannot write the trace file '" + options_.traceFile + "'";
    return false;
  }
  rt.log().setEcho(profile.echoLog);
  rt.platform().editor = options_.editor;
#ifdef __ANDROID__
  rt.platform().android = true;
#endif
  rt.random().setSeed(options_.seedGiven      ? options_.seed
                      : profile.seedFromClock ? std::random_device{}()
                                              : 1u);
  rt.resources().setAssetFolder(findAssetFolder(options_));
  rt.setScreenSize(options_.size);
  rt.setLoadAheadBudget(profile.idleLoadSeconds, profile.waitingLoadSeconds);
  rt.setDrawsFrames(profile.drawsFrames);

  if (!backend_->open(rt, options_, setup_.appName)) {
    error = "cannot open the display (see the error above)";
    return false;
  }
  rt.setScreenSize(backend_->drawableSize());
  // Before the modules: the renderer keeps its compiled shaders beside the preferences.
  rt.prefs().open(options_.prefsDir.empty() ? Prefs::defaultFolder(setup_.appName)
                                            : options_.prefsDir);
  backend_->addModules(rt, options_);
  input_ = rt.findModule<Input>();
  gui_ = rt.findModule<Gui>();

  if (setup_.registerScenes) setup_.registerScenes(rt);
  const std::string first = options_.scene.empty() ? setup_.defaultScene : options_.scene;
  if (!rt.hasScene(first)) {
    error = "option --scene: there is no scene named '" + first + "'";
    return false;
  }
  for (const GameOptionValue& given : options_.gameOptions)
    for (const GameOption& option : setup_.options)
      if (option.flag == given.flag && !option.apply(given.value, error)) {
        error = "option " + given.flag + ": " + error;
        return false;
      }
  stateDone_.assign(options_.stateAt.size(), false);
  guiDone_.assign(options_.guiAt.size(), false);
  shotDone_.assign(options_.screenshots.size(), false);
  screenshotTimes_.clear();
  for (const auto& shot : options_.screenshots) screenshotTimes_.push_back(shot.time);
  // Frames are timed only for the frame-times file.
  rt.setMeasuringSteps(frameTimes_.enabled());
  rt.loadScene(first);
  return true;
}

void Engine::writeState() {
  Trace& trace = runtime_->trace();
  if (!trace.enabled()) return;
  nlohmann::json fields = setup_.state ? setup_.state() : nlohmann::json::object();
  fields["scene"] = runtime_->sceneName();
  trace.record("state", std::move(fields));
}

bool Engine::step() {
  Runtime& rt = *runtime_;
  HostBackend& backend = *backend_;
  if (rt.quitRequested()) return false;
  using Clock = std::chrono::steady_clock;
  const bool timed = frameTimes_.enabled();
  const auto frameStart = timed ? Clock::now() : Clock::time_point();
  const double runTime = rt.time().runTime;
  if (options_.seconds >= 0 && runTime >= options_.seconds - kTimeEpsilon) return false;
  if (!backend.pumpEvents()) return false;
  if (backend.suspended()) {
    backend.idle();
    return true;
  }
  rt.setScreenSize(backend.drawableSize());
  // The GUI keeps its widget records only in a frame whose records are written after it.
  if (gui_) gui_->setRecordingWidgets(anyDue(options_.guiAt, guiDone_, runTime));
  script_->deliverUntil(
      runTime,
      [this](const InputEvent& e) {
        if (input_) input_->pushEvent(e);
      },
      [&rt](bool background) { rt.applicationPaused(background); });
  rt.frame(float(backend.frameSeconds()));
  // Read the frame before the swap: afterwards the back buffer is undefined on some drivers.
  serveDue(screenshotTimes_, shotDone_, runTime, [&](size_t i) {
    if (!backend.saveScreenshot(options_.screenshots[i].path))
      rt.log().error("Cannot save the screenshot " + options_.screenshots[i].path);
  });
  const auto presentStart = timed ? Clock::now() : Clock::time_point();
  backend.present();
  if (timed) {
    const auto end = Clock::now();
    using Ms = std::chrono::duration<double, std::milli>;
    frameTimes_.add({runTime, rt.lastFrameCost(), Ms(end - presentStart).count(),
                     Ms(end - frameStart).count()});
  }
  serveDue(options_.guiAt, guiDone_, runTime, [&](size_t) {
    if (gui_) rt.trace().record("gui", {{"widgets", gui_->traceWidgets()}});
  });
  serveDue(options_.stateAt, stateDone_, runTime, [&](size_t) { writeState(); });
  return true;
}

int Engine::finish() {
  writeState();
  // An output cut short is a failed run, even when the game itself ended well.
  std::string error;
  bool written = frameTimes_.finish(error);
  if (runtime_->trace().writeFailed()) {
    error += (error.empty() ? "" : "; ") + std::string("the trace could not be written whole");
    written = false;
  }
  if (!written) std::fprintf(stderr, "%s\n", error.c_str());
  return !written && runtime_->exitCode() == 0 ? kOutputFailedExit : runtime_->exitCode();
}

}  // namespace sw

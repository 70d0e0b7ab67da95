#include "engine.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "headless_backend.h"
#include "host_backend.h"
#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_loader.h"
#include "platform/tween/tweens.h"
#include "script.h"
#include "sdl_backend.h"

#ifndef SWERVE_DEFAULT_ASSET_DIR
#define SWERVE_DEFAULT_ASSET_DIR ""
#endif

namespace sw {

static constexpr double kTimeEpsilon = 1e-9;
// The exit status of a run whose trace or frame-times file could not be written whole.
static constexpr int kOutputFailedExit = 4;
// Wall seconds of loading ahead per frame: a sliver of an idle frame at 60 per second, half of
// one while a load waits.
static constexpr double kIdleLoadSeconds = 0.003;
static constexpr double kWaitingLoadSeconds = 0.008;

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
  if (char* base = SDL_GetBasePath()) {
    fs::path beside = fs::path(base) / "assets";
    SDL_free(base);
    if (fs::is_directory(beside)) return beside.string();
  }
  return SWERVE_DEFAULT_ASSET_DIR;
}

void Engine::addModules(Runtime& rt, HostKind kind, bool editor) {
  auto& input = rt.addModule<Input>();
  input.setMouseActsAsTouch(!editor);
  rt.addModule<PhysicsWorld>(rt);
  rt.addModule<Tweens>(rt);
  rt.addModule<Gui>(rt, kind != HostKind::Headless);
  if (kind == HostKind::Window) rt.addModule<Audio>(rt, std::make_unique<MixerAudioBackend>());
  else rt.addModule<Audio>(rt, std::make_unique<SilentAudioBackend>());
  // A texture's pixels are decoded when it is uploaded, and headless never: the sizes are all
  // the game reads.
  installTextureLoader(rt.resources(), &rt.log(), TexturePixels::SizeOnly);
  auto& ads = rt.addModule<Ads>(rt);
  // Runs without a window never start a browser; they say what it would have opened.
  if (kind != HostKind::Window)
    ads.setBrowser([&rt](const std::string& address) {
      rt.log().debug("Browser: " + address);
      return true;
    });
  if (kind != HostKind::Headless) rt.addModule<Renderer>(rt);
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
  runtime_ = std::make_unique<Runtime>();
  Runtime& rt = *runtime_;
  const bool traced = options_.kind != HostKind::Window || !options_.traceFile.empty();
  if (traced && !rt.trace().openFile(options_.traceFile)) {
    error = "cannot write the trace file '" + options_.traceFile + "'";
    return false;
  }
  // Headless, the trace carries every log line; echoing them too would only add noise.
  rt.log().setEcho(options_.kind == HostKind::Window);
  rt.platform().editor = options_.editor;
#ifdef __ANDROID__
  rt.platform().android = true;
#endif
  // A window plays a new match every time; headless and offscreen runs repeat unless seeded.
  rt.random().setSeed(options_.seedGiven ? options_.seed
                                         : (options_.kind == HostKind::Window ? std::random_device{}() : 1u));
  rt.resources().setAssetFolder(findAssetFolder(options_));
  rt.setScreenSize(options_.size);
  // A window loads ahead in idle frames and keeps its frames coming while a load waits;
  // fixed-time runs load what a load waits for in one frame, so they take the same frames on
  // every machine.
  if (options_.kind == HostKind::Window) rt.setLoadAheadBudget(kIdleLoadSeconds, kWaitingLoadSeconds);

  if (options_.kind == HostKind::Headless)
    backend_ = std::make_unique<HeadlessBackend>();
  else
    backend_ = std::make_unique<SdlBackend>();
  if (!backend_->open(rt, options_, setup_.appName)) {
    error = "cannot open the display (see the error above)";
    return false;
  }
  rt.setScreenSize(backend_->drawableSize());
  // Before the modules: the renderer keeps its compiled shaders beside the preferences.
  rt.prefs().open(options_.prefsDir.empty() ? Prefs::defaultFolder(setup_.appName)
                                            : options_.prefsDir);
  addModules(rt, options_.kind, options_.editor);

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

int Engine::run() {
  Runtime& rt = *runtime_;
  Script& script = *script_;
  Input* input = rt.findModule<Input>();
  Gui* gui = rt.findModule<Gui>();
  std::vector<bool> stateDone(options_.stateAt.size()), guiDone(options_.guiAt.size()),
      shotDone(options_.screenshots.size());

  HostBackend& backend = *backend_;
  // Frames are timed only for the frame-times file.
  const bool timed = frameTimes_.enabled();
  rt.setMeasuringSteps(timed);
  using Clock = std::chrono::steady_clock;
  while (!rt.quitRequested()) {
    const auto frameStart = timed ? Clock::now() : Clock::time_point();
    const double runTime = rt.time().runTime;
    if (options_.seconds >= 0 && runTime >= options_.seconds - kTimeEpsilon) break;
    if (!backend.pumpEvents()) break;
    if (backend.suspended()) {
      backend.idle();
      continue;
    }
    rt.setScreenSize(backend.drawableSize());
    // The GUI keeps its widget records only in a frame whose records are written after it.
    bool guiDue = false;
    for (size_t i = 0; i < options_.guiAt.size(); ++i)
      guiDue = guiDue || (!guiDone[i] && runTime + kTimeEpsilon >= options_.guiAt[i]);
    if (gui) gui->setRecordingWidgets(guiDue);
    script.deliverUntil(
        runTime, [&](const InputEvent& e) { if (input) input->pushEvent(e); },
        [&](bool background) { rt.applicationPaused(background); });
    rt.frame(float(backend.frameSeconds()));
    // Read the frame before the swap: afterwards the back buffer is undefined on some drivers.
    for (size_t i = 0; i < options_.screenshots.size(); ++i) {
      if (shotDone[i] || runTime + kTimeEpsilon < options_.screenshots[i].time) continue;
      shotDone[i] = true;
      if (!backend.saveScreenshot(options_.screenshots[i].path))
        rt.log().error("Cannot save the screenshot " + options_.screenshots[i].path);
    }
    const auto presentStart = timed ? Clock::now() : Clock::time_point();
    backend.present();
    if (timed) {
      const auto end = Clock::now();
      using Ms = std::chrono::duration<double, std::milli>;
      frameTimes_.add({runTime, rt.lastFrameCost(), Ms(end - presentStart).count(),
                       Ms(end - frameStart).count()});
    }
    for (size_t i = 0; i < options_.guiAt.size(); ++i) {
      if (guiDone[i] || runTime + kTimeEpsilon < options_.guiAt[i]) continue;
      guiDone[i] = true;
      if (gui) rt.trace().record("gui", {{"widgets", gui->traceWidgets()}});
    }
    for (size_t i = 0; i < options_.stateAt.size(); ++i) {
      if (stateDone[i] || runTime + kTimeEpsilon < options_.stateAt[i]) continue;
      stateDone[i] = true;
      writeState();
    }
  }
  writeState();
  // An output cut short is a failed run, even when the game itself ended well.
  std::string error;
  bool written = frameTimes_.finish(error);
  if (rt.trace().writeFailed()) {
    error += (error.empty() ? "" : "; ") + std::string("the trace could not be written whole");
    written = false;
  }
  if (!written) std::fprintf(stderr, "%s\n", error.c_str());
  return !written && rt.exitCode() == 0 ? kOutputFailedExit : rt.exitCode();
}

}  // namespace sw

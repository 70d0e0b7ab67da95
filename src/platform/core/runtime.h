#pragma once
// The runtime: owns the current scene, the frame loop, game time, timed routines,
// invocations, messages, preferences, random numbers, log, trace and resources, and the
// platform modules plugged into it.
//
// One frame (frame()):
//   1. apply a scene load requested during the previous frame (a scene that loads ahead waits
//      while the running scene goes on; see loadAhead)
//   2. creation steps due (new scene's objects; clones made during the previous frame)
//   3. modules sample input; then the GUI layout pass, which handles the frame's input events
//   4. fixed steps: per 0.02 s of game time, fixedUpdate, then the modules' fixed step
//      (physics, then contact and trigger steps)
//   5. per-frame steps (update) in scene order
//   6. timed routines whose wait ended, due invocations, then the modules' timers (tweens)
//   7. the GUI drawing pass
//   8. render
//   9. end of frame: destroyed objects go
// Objects cloned or behaviours enabled while steps are dispatched never join the step being
// dispatched: each step iterates over a snapshot.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_time.h"
#include "log.h"
#include "math.h"
#include "module.h"
#include "prefs.h"
#include "random.h"
#include "resources.h"
#include "scene.h"
#include "trace.h"

namespace sw {

class RoutineScheduler;
class InvokeScheduler;

// What the last frame's steps cost, in wall milliseconds.
struct FrameCost {
  double logicMs = 0;    // creation steps, input, fixedUpdate, update, routines, tweens, end
  double physicsMs = 0;  // the modules' fixed steps (the physics world and its contacts)
  double guiMs = 0;      // both GUI passes
  double renderMs = 0;   // the modules' render step: GL calls submitted, not finished
};

// What kind of device the game runs on.
struct PlatformInfo {
  bool android = false;
  bool iosPhone = false;
  bool editor = false;  // started as the development editor would (--editor)
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // --- scenes ------------------------------------------------------------------------------
  void registerScene(const std::string& name, SceneBuilder builder);
  bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
  // Every registered scene's name, sorted.
  std::vector<std::string> sceneNames() const;
  // Takes effect at the start of the next frame; the rest of this frame still runs.
  // An unknown name writes one error and changes nothing.
  void loadScene(const std::string& name);
  // The same, and the time scale becomes `timeScale` as the load takes effect, whatever the
  // rest of this frame sets it to (leaving a paused scene whose steps keep it at 0). A later
  // request in the same frame replaces this one whole.
  void loadScene(const std::string& name, float timeScale);
  void reloadScene();
  // While scene `from` runs, the resources of the asset index are loaded ahead, a share in each
  // frame (the idle budget). A load of `to` requested from `from` waits until all of them are
  // in: the running scene (its loading indicator) goes on for one frame as it is, then loads a
  // share in each frame, and the load follows in the frame after the last share. With
  // everything in already, the load happens at once as any other.
  void loadAhead(const std::string& from, const std::string& to) {
    loadAheadFrom_[from] = true;
    loadAheadTo_[to] = true;
  }
  // Wall seconds of loading ahead per frame, while idle and while a requested load waits. Idle 0
  // loads nothing; waiting 0 loads all of it in one frame, so a run with a fixed frame time takes
  // the same frames on every machine. Both 0 by default.
  void setLoadAheadBudget(double idle, double waiting) {
    idleBudget_ = idle;
    waitingBudget_ = waiting;
  }
  // Name of the loaded scene (empty before the first load).
  const std::string& sceneName() const;
  Scene* scene() const { return scene_.get(); }
  // A scene load was requested and has not happened yet: the running scene is being left.
  bool sceneLoadPending() const { return loadPending_; }

  // --- the frame loop ----------------------------------------------------------------------
  // Runs one frame of `frameSeconds` real seconds (clamped to 1/3 s).
  void frame(float frameSeconds);
  const FrameCost& lastFrameCost() const { return cost_; }
  // Whether frames measure their steps for lastFrameCost (on unless turned off; all zeros
  // while off): a dozen clock reads a frame that only a host writing frame times needs.
  void setMeasuringSteps(bool on) { measuring_ = on; }
  // Whether the frames are drawn (on unless the host turns it off). A run that draws nothing
  // leaves out the looks' per-frame steps (Behaviour::isLook): the one place that decides what
  // only the screen needs, so behaviours never ask what kind of run they are in. (A scene's
  // builder may ask it, to leave out meshes that nothing would draw.)
  void setDrawsFrames(bool on) {
    drawsFrames_ = on;
    stepListsStale_ = true;
  }
  bool drawsFrames() const { return drawsFrames_; }
  bool quitRequested() const { return quit_; }
  int exitCode() const { return exitCode_; }
  // Asks the host to end the program after this frame.
  void quit(int exitCode = 0) {
    quit_ = true;
    exitCode_ = exitCode;
  }

  // --- time --------------------------------------------------------------------------------
  const GameTime& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  // While held (a full-screen advertisement is up), game time stands still whatever the time
  // scale says: waits, invocations, tweens, physics and clocks wait, and go on where they were
  // when it is released. The time scale is the game's and is left as it is.
  void holdGameTime(bool held) { gameTimeHeld_ = held; }
  bool gameTimeHeld() const { return gameTimeHeld_; }

  // --- services ----------------------------------------------------------------------------
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  Prefs& prefs() { return prefs_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  PlatformInfo& platform() { return platform_; }
  // Screen size in pixels (the window's drawable size, or --size headless).
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 size) { screenSize_ = size; }

  // --- modules -----------------------------------------------------------------------------
  template <class M, class... Args>
  M& addModule(Args&&... args) {
    auto m = std::make_unique<M>(std::forward<Args>(args)...);
    M& ref = *m;
    const std::size_t slot = moduleSlot<M>();
    if (moduleBySlot_.size() <= slot) moduleBySlot_.resize(slot + 1, nullptr);
    moduleBySlot_[slot] = m.get();
    moduleSlots_.push_back(slot);
    modules_.push_back(std::move(m));
    return ref;
  }
  template <class M>
  M* findModule() const {
    const std::size_t slot = moduleSlot<M>();
    return slot < moduleBySlot_.size() ? static_cast<M*>(moduleBySlot_[slot]) : nullptr;
  }
  // The module must exist (a programming error otherwise).
  template <class M>
  M& module() const;

  // --- messages ----------------------------------------------------------------------------
  // Calls `name` on every behaviour of `target`. Unanswered: one warning, false.
  bool sendMessage(SceneObject& target, const std::string& name, const std::string& argument = {});
  // The host reports the program leaving (true) or regaining (false) the foreground: every
  // started, enabled behaviour of an active object gets onApplicationPause. Repeats of the
  // same state are dropped.
  void applicationPaused(bool paused);
  bool isApplicationPaused() const { return appPaused_; }
  // Contact and trigger steps on the enabled behaviours of `self`'s object.
  void dispatchContact(SceneObject& self, SceneObject& other);
  void dispatchTrigger(SceneObject& self, SceneObject& other);

  RoutineScheduler& routines() { return *routines_; }
  InvokeScheduler& invocations() { return *invocations_; }

  // The behaviour whose GUI pass is running (null outside GUI passes).
  Behaviour* currentGuiBehaviour() const { return guiBehaviour_; }

 private:
  friend class Scene;
  friend class SceneObject;
  friend class Behaviour;
  void applySceneLoad();
  // False while a requested load waits for its resources (loading a share of them).
  bool readyToLoad();
  // Idle frames of a scene that loads ahead.
  void loadAheadIdle();
  // Loads queued resources, at least one, for `budget` wall seconds (0: all of them).
  void loadAheadFor(double budget);
  // The scene's objects leave, with their routines and invocations.
  void unloadScene();
  void runCreationSteps();
  void runGuiPass(GuiPass pass);
  void queueStart(Behaviour& b);
  // The behaviour became enabled on an active live object: onEnable, and a start if it has none.
  void behaviourActivated(Behaviour& b);
  void behavioursChanged() { behaviourListDirty_ = true; }
  // Every behaviour of the scene's live objects, in scene order; changes when they do.
  const std::vector<Behaviour*>& behaviours();
  // A copy of it, for a step during which behaviours may come and go.
  const std::vector<Behaviour*>& behaviourSnapshot();
  // The behaviours that take each step (their own onGui, update and fixedUpdate; no look's
  // update when nothing is drawn), in scene order: a frame walks these, not every behaviour.
  struct StepLists {
    std::vector<Behaviour*> gui, update, fixed;
  };
  const StepLists& stepLists();
  // A copy of one of them.
  const std::vector<Behaviour*>& stepSnapshot(std::vector<Behaviour*> StepLists::*list);
  std::uint64_t nextObjectId() { return ++lastObjectId_; }

  Trace trace_;
  Log log_;
  Prefs prefs_;
  Random random_;
  Resources resources_;
  PlatformInfo platform_;
  GameTime time_;
  FrameCost cost_;
  bool measuring_ = true;
  bool drawsFrames_ = true;
  Vec2 screenSize_{1280.0f, 800.0f};

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  bool loadPending_ = false;
  std::optional<float> pendingTimeScale_;
  std::map<std::string, bool> loadAheadFrom_;
  std::map<std::string, bool> loadAheadTo_;
  bool indexQueued_ = false;
  bool waitShown_ = false;
  double idleBudget_ = 0;
  double waitingBudget_ = 0;
  std::string emptyName_;

  std::vector<std::unique_ptr<Module>> modules_;
  // Each module type is numbered the first time it is named, so that finding a module (several
  // times a frame) is an index, not a search comparing type names.
  static std::size_t nextModuleSlot();
  template <class M>
  static std::size_t moduleSlot() {
    static const std::size_t slot = nextModuleSlot();
    return slot;
  }
  std::vector<Module*> moduleBySlot_;
  std::vector<std::size_t> moduleSlots_;  // each of modules_' own
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<InvokeScheduler> invocations_;

  struct PendingStart {
    ObjectRef object;
    Behaviour* behaviour;
  };
  std::vector<PendingStart> startQueue_;
  std::vector<PendingStart> startBatch_;
  std::vector<Behaviour*> behaviourList_;
  std::vector<Behaviour*> snapshot_;
  std::vector<Behaviour*> guiOrder_;
  // The modules with a per-behaviour GUI hook, for one pass.
  std::vector<Module*> guiHooks_;
  // The depths guiOrder_ was sorted by, and the step lists it was sorted from.
  std::vector<int> guiDepths_;
  std::uint64_t guiOrderBuilt_ = 0;
  StepLists steps_;
  std::uint64_t behaviourListVersion_ = 0;
  std::uint64_t stepListsVersion_ = 0;
  std::uint64_t stepListsBuilt_ = 0;
  // A behaviour turned out to have a base step, or the looks' place changed.
  bool stepListsStale_ = true;
  bool behaviourListDirty_ = true;
  Behaviour* guiBehaviour_ = nullptr;
  double fixedAccumulator_ = 0;
  std::uint64_t lastObjectId_ = 0;
  bool quit_ = false;
  int exitCode_ = 0;
  bool appPaused_ = false;
  bool gameTimeHeld_ = false;
};

template <class M>
M& Runtime::module() const {
  M* m = findModule<M>();
  if (!m) std::abort();  // a host that forgot to add a module the game needs
  return *m;
}

}  // namespace sw

#include "runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "behaviour.h"
#include "heap.h"
#include "invoke_scheduler.h"
#include "routine_scheduler.h"

namespace sw {

// Game time sums float frame times; fixed steps must not drift off by rounding.
static constexpr double kStepEpsilon = 1e-6;

namespace {
// Milliseconds since the last call: a few clock reads a frame, none when off (0 then).
class StepClock {
 public:
  explicit StepClock(bool on) : on_(on) {
    if (on_) last_ = std::chrono::steady_clock::now();
  }
  double lap() {
    if (!on_) return 0;
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    return ms;
  }

 private:
  bool on_;
  std::chrono::steady_clock::time_point last_;
};
}  // namespace

Runtime::Runtime()
    : log_(trace_),
      prefs_(log_, trace_),
      resources_(log_),
      routines_(std::make_unique<RoutineScheduler>(time_)),
      invocations_(std::make_unique<InvokeScheduler>(time_, log_)) {}

Runtime::~Runtime() {
  // Objects leave before the modules they are registered with.
  unloadScene();
  // Later modules may use earlier ones (the advertising layer uses the GUI): they go first.
  while (!modules_.empty()) {
    Module* m = modules_.back().get();
    Module*& slot = moduleBySlot_[moduleSlots_.back()];
    if (slot == m) slot = nullptr;
    moduleSlots_.pop_back();
    modules_.pop_back();
  }
}

std::size_t Runtime::nextModuleSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Runtime::unloadScene() {
  if (!scene_) return;
  for (auto& m : modules_) m->sceneUnloading(*scene_);
  routines_->clear();
  invocations_->clear();
  scene_->unload();
  scene_.reset();
}

void Runtime::registerScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

std::vector<std::string> Runtime::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

void Runtime::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    log_.error("There is no scene named '" + name + "'; the current scene stays");
    return;
  }
  pendingScene_ = name;
  loadPending_ = true;
  pendingTimeScale_.reset();
}

void Runtime::loadScene(const std::string& name, float timeScale) {
  loadScene(name);
  if (loadPending_ && pendingScene_ == name) pendingTimeScale_ = timeScale;
}

void Runtime::reloadScene() {
  if (scene_) loadScene(scene_->name());
}

const std::string& Runtime::sceneName() const {
  return scene_ ? scene_->name() : emptyName_;
}

void Runtime::loadAheadFor(double budget) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  while (!resources_.queueEmpty()) {
    // Uploaded too, so the new scene's first frame does not stall on it.
    if (TexturePtr t = resources_.loadNextQueued())
      for (auto& m : modules_) m->textureLoadedAhead(t);
    if (budget > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= budget) break;
  }
}

void Runtime::loadAheadIdle() {
  if (idleBudget_ <= 0 || !scene_ || !loadAheadFrom_.count(scene_->name())) return;
  if (!indexQueued_) {
    indexQueued_ = true;
    resources_.queueIndex();
  }
  if (!resources_.queueEmpty()) loadAheadFor(idleBudget_);
}

bool Runtime::readyToLoad() {
  // Only a scene that shows the wait (the menu with its loader) holds the load back; a restart
  // from the match itself loads at once, its art being in already.
  if (!scene_ || !loadAheadFrom_.count(scene_->name()) || !loadAheadTo_.count(pendingScene_))
    return true;
  if (!indexQueued_) {
    indexQueued_ = true;
    resources_.queueIndex();
  }
  if (resources_.queueEmpty()) return true;
  if (!waitShown_) {
    // This frame still shows the running scene as the request left it.
    waitShown_ = true;
    return false;
  }
  loadAheadFor(waitingBudget_);
  return false;
}

void Runtime::applySceneLoad() {
  if (!loadPending_) return;
  loadPending_ = false;
  waitShown_ = false;
  if (pendingTimeScale_) setTimeScale(*pendingTimeScale_);
  pendingTimeScale_.reset();
  unloadScene();
  heap::returnFreePages();
  startQueue_.clear();
  behaviourListDirty_ = true;

  resources_.beginScene();
  scene_ = std::make_unique<Scene>(*this, pendingScene_);
  builders_[pendingScene_](*scene_);
  for (auto& m : modules_) m->checkScene(*scene_);
  if (!scene_->failures().empty()) {
    for (const std::string& f : scene_->failures())
      log_.error("Scene '" + pendingScene_ + "' cannot be played: " + f);
    scene_.reset();
    quit(3);
    return;
  }
  time_.timeSinceLevelLoad = 0;
  trace_.record("scene", {{"name", pendingScene_}});
  scene_->live_ = true;
  // Going live may clone or create more objects; walk by index.
  for (size_t i = 0; i < scene_->objects_.size(); ++i) {
    auto keep = scene_->objects_[i];
    if (!keep->live_) scene_->goLive(*keep);
  }
  for (auto& m : modules_) m->sceneLoaded(*scene_);
}

void Runtime::queueStart(Behaviour& b) {
  if (b.startQueued_ || b.started_) return;
  b.startQueued_ = true;
  startQueue_.push_back({ObjectRef(&b.object()), &b});
}

void Runtime::behaviourActivated(Behaviour& b) {
  b.onEnable();
  if (!b.started_) queueStart(b);
}

void Runtime::runCreationSteps() {
  // Starts may clone objects; those start in this same step, before any per-frame step.
  while (!startQueue_.empty()) {
    startBatch_.clear();
    startBatch_.swap(startQueue_);
    for (auto& p : startBatch_) {
      if (!p.object) continue;
      Behaviour* b = p.behaviour;
      b->startQueued_ = false;
      if (b->started_ || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      b->start();
    }
  }
}

const std::vector<Behaviour*>& Runtime::behaviours() {
  if (behaviourListDirty_) {
    behaviourListDirty_ = false;
    ++behaviourListVersion_;
    behaviourList_.clear();
    if (scene_)
      for (auto& o : scene_->objects_)
        if (o->live_ && !o->destroyed_)
          for (Behaviour* b : o->behaviours_) behaviourList_.push_back(b);
  }
  return behaviourList_;
}

const std::vector<Behaviour*>& Runtime::behaviourSnapshot() {
  const std::vector<Behaviour*>& all = behaviours();
  snapshot_.assign(all.begin(), all.end());
  return snapshot_;
}

const Runtime::StepLists& Runtime::stepLists() {
  const std::vector<Behaviour*>& all = behaviours();
  if (stepListsVersion_ != behaviourListVersion_ || stepListsStale_) {
    stepListsVersion_ = behaviourListVersion_;
    stepListsStale_ = false;
    ++stepListsBuilt_;
    steps_.gui.clear();
    steps_.update.clear();
    steps_.fixed.clear();
    for (Behaviour* b : all) {
      if (!b->hasNoGui_) steps_.gui.push_back(b);
      if (!b->hasNoUpdate_ && (drawsFrames_ || !b->isLook())) steps_.update.push_back(b);
      if (!b->hasNoFixedUpdate_) steps_.fixed.push_back(b);
    }
  }
  return steps_;
}

const std::vector<Behaviour*>& Runtime::stepSnapshot(std::vector<Behaviour*> StepLists::*list) {
  const std::vector<Behaviour*>& chosen = stepLists().*list;
  snapshot_.assign(chosen.begin(), chosen.end());
  return snapshot_;
}

void Runtime::runGuiPass(GuiPass pass) {
  guiHooks_.clear();
  for (auto& m : modules_) {
    m->beginGuiPass(pass);
    if (!m->hasNoGuiBehaviourHook_) guiHooks_.push_back(m.get());
  }
  // The pass's own list is its snapshot, sorted again only when its behaviours or their
  // depths changed since it was last sorted.
  const StepLists& lists = stepLists();
  bool sorted = guiOrderBuilt_ == stepListsBuilt_ && guiDepths_.size() == guiOrder_.size();
  for (size_t i = 0; sorted && i < guiOrder_.size(); ++i)
    sorted = guiOrder_[i]->guiDepth == guiDepths_[i];
  if (!sorted) {
    guiOrderBuilt_ = stepListsBuilt_;
    guiOrder_.assign(lists.gui.begin(), lists.gui.end());
    // Higher depths draw first, so lower depths end up on top. An insertion sort: stable, no
    // allocation, and depths rarely differ, so it is a single pass in practice.
    for (size_t i = 1; i < guiOrder_.size(); ++i) {
      Behaviour* b = guiOrder_[i];
      size_t j = i;
      for (; j > 0 && guiOrder_[j - 1]->guiDepth < b->guiDepth; --j)
        guiOrder_[j] = guiOrder_[j - 1];
      guiOrder_[j] = b;
    }
    guiDepths_.clear();
    for (Behaviour* b : guiOrder_) guiDepths_.push_back(b->guiDepth);
  }
  for (Behaviour* b : guiOrder_) {
    if (b->hasNoGui_ || !b->started_ || !b->isActiveAndEnabled()) continue;
    guiBehaviour_ = b;
    for (Module* m : guiHooks_) m->beginGuiBehaviour(*b);
    b->onGui();
    // The base step: left out of the lists from the next one on.
    if (b->hasNoGui_) stepListsStale_ = true;
  }
  guiBehaviour_ = nullptr;
  for (auto& m : modules_) m->endGuiPass(pass);
}

void Runtime::frame(float frameSeconds) {
  const float clamped = std::clamp(frameSeconds, 0.0f, GameTime::kMaxFrameTime);
  trace_.setClock(time_.runTime, time_.frameCount);
  cost_ = {};
  StepClock clock(measuring_);

  // 1. A load requested last frame; the new scene's first frame starts at time 0.
  const bool loaded = loadPending_ && readyToLoad();
  if (loaded)
    applySceneLoad();
  else if (!loadPending_)
    loadAheadIdle();
  if (quit_ && loaded && !scene_) return;

  time_.unscaledDeltaTime = clamped;
  time_.deltaTime = gameTimeHeld_ ? 0.0f : clamped * time_.timeScale;
  if (!loaded) time_.timeSinceLevelLoad += time_.deltaTime;
  time_.time += time_.deltaTime;

  if (scene_) {
    // 2. Creation steps.
    runCreationSteps();

    // 3. Input, then the layout pass with the frame's events.
    for (auto& m : modules_) m->beginFrame();
    cost_.logicMs += clock.lap();
    runGuiPass(GuiPass::Layout);
    cost_.guiMs += clock.lap();

    // 4. Fixed steps.
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ + kStepEpsilon >= GameTime::kFixedStep) {
      fixedAccumulator_ -= GameTime::kFixedStep;
      time_.deltaTime = GameTime::kFixedStep;
      for (Behaviour* b : stepSnapshot(&StepLists::fixed)) {
        if (b->hasNoFixedUpdate_ || !b->started_ || !b->isActiveAndEnabled()) continue;
        b->fixedUpdate();
        if (b->hasNoFixedUpdate_) stepListsStale_ = true;
      }
      cost_.logicMs += clock.lap();
      for (auto& m : modules_) m->fixedStep(GameTime::kFixedStep);
      cost_.physicsMs += clock.lap();
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    time_.deltaTime = frameDelta;

    // 5. Per-frame steps.
    for (Behaviour* b : stepSnapshot(&StepLists::update)) {
      if (b->hasNoUpdate_ || !b->started_ || !b->isActiveAndEnabled()) continue;
      b->update();
      if (b->hasNoUpdate_) stepListsStale_ = true;
    }

    // 6. Routines, invocations, tweens.
    routines_->resumeDue();
    invocations_->runDue();
    for (auto& m : modules_) m->afterTimers(time_.deltaTime);
    cost_.logicMs += clock.lap();

    // 7. Drawing pass.
    runGuiPass(GuiPass::Drawing);
    cost_.guiMs += clock.lap();

    // The last scene's art that this one never asked for goes before the renderer uploads
    // the new scene's; a scene that loads ahead keeps what it loaded for the next one (and
    // loads again what went).
    if (loaded && !loadAheadFrom_.count(scene_->name()) && resources_.releaseUnasked())
      indexQueued_ = false;
  } else {
    for (auto& m : modules_) m->beginFrame();
    cost_.logicMs += clock.lap();
  }

  // 8. Render.
  for (auto& m : modules_) m->render();
  cost_.renderMs += clock.lap();

  // 9. End of frame.
  routines_->sweep();
  invocations_->sweep();
  if (scene_) scene_->removeDestroyed();
  for (auto& m : modules_) m->endFrame();
  // What the load decoded, uploaded and let go of goes back before the match runs on.
  if (loaded) heap::returnFreePages();
  time_.runTime += double(frameSeconds);
  ++time_.frameCount;
  cost_.logicMs += clock.lap();
}

bool Runtime::sendMessage(SceneObject& target, const std::string& name,
                          const std::string& argument) {
  bool answered = false;
  if (target.isLive()) {
    // By index: an answer may add components to the target.
    for (size_t i = 0; i < target.behaviours_.size(); ++i)
      answered = target.behaviours_[i]->callMethod(name, argument) || answered;
  }
  if (trace_.enabled())
    trace_.record("message", {{"name", name},
                              {"target", target.name()},
                              {"argument", argument},
                              {"answered", answered}});
  if (!answered)
    log_.warning("Message '" + name + "' sent to '" + target.name() + "' has no receiver");
  return answered;
}

void Runtime::applicationPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  if (trace_.enabled()) trace_.record("app", {{"paused", paused}});
  if (!scene_) return;
  for (Behaviour* b : behaviourSnapshot())
    if (b->started_ && b->isActiveAndEnabled()) b->onApplicationPause(paused);
}

void Runtime::dispatchContact(SceneObject& self, SceneObject& other) {
  for (size_t i = 0; i < self.behaviours_.size(); ++i) {
    if (!self.isLive()) return;
    Behaviour* b = self.behaviours_[i];
    if (b->isActiveAndEnabled()) b->onContact(other);
  }
}

void Runtime::dispatchTrigger(SceneObject& self, SceneObject& other) {
  for (size_t i = 0; i < self.behaviours_.size(); ++i) {
    if (!self.isLive()) return;
    Behaviour* b = self.behaviours_[i];
    if (b->isActiveAndEnabled()) b->onTrigger(other);
  }
}

}  // namespace sw

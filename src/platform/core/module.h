#pragma once
// A platform module (physics, input, GUI, audio, tweens, renderer) plugged into the frame
// loop. The runtime calls every module's hooks in the order the modules were added.

#include "resources.h"

namespace sw {

class Scene;
class SceneObject;
class Behaviour;

enum class GuiPass { Layout, Drawing };

class Module {
 public:
  virtual ~Module() = default;

  // The new scene has been built and is not live yet: a module that cannot serve it (a damaged
  // asset of its own) calls scene.fail(), which rejects the scene as its content check does.
  virtual void checkScene(Scene&) {}
  // The new scene's objects exist and are live; its creation steps have not run yet.
  virtual void sceneLoaded(Scene&) {}
  // The scene is about to go; its objects are still there.
  virtual void sceneUnloading(Scene&) {}
  // Frame step 3: sample input for the frame.
  virtual void beginFrame() {}
  // Frame step 4: one fixed step of `dt` game seconds, after the behaviours' fixedUpdate.
  virtual void fixedStep(float /*dt*/) {}
  // Frame step 6, after routines and invocations: tweens.
  virtual void afterTimers(float /*gameDt*/) {}
  // Around each GUI pass; the behaviours' onGui calls run between the two.
  virtual void beginGuiPass(GuiPass) {}
  virtual void endGuiPass(GuiPass) {}
  // Before each behaviour's onGui within a pass (its pass starts with the identity transform).
  // A module that does not override it is not asked again.
  virtual void beginGuiBehaviour(Behaviour&) { hasNoGuiBehaviourHook_ = true; }
  // Frame step 8.
  virtual void render() {}
  // Frame step 9, after destroyed objects are gone.
  virtual void endFrame() {}
  // A texture loaded ahead of a scene (Runtime::loadAhead), in the frame step 1 that loaded it.
  virtual void textureLoadedAhead(const TexturePtr&) {}

 private:
  friend class Runtime;
  bool hasNoGuiBehaviourHook_ = false;
};

}  // namespace sw

#pragma once
// Behaviours: the game's code attached to scene objects. They override the steps they need.
//
// Lifecycle (see docs/architecture.md):
// - onEnable runs whenever the behaviour becomes enabled on an active object: when its object
//   joins the running scene (scene load, clone), and each time it or its object is enabled.
// - creation (start) runs once, before the behaviour's first per-frame step: for objects of a
//   newly loaded scene in the first frame, for clones in the frame after the one that cloned
//   them (after every per-frame step of the cloning frame).
// - update runs every frame, fixedUpdate every 0.02 s of game time, onGui on each GUI pass
//   (layout, then drawing), onContact / onTrigger after the physics step.
// - Steps run only while the object is active and the behaviour enabled, and never after the
//   object was destroyed (destruction itself takes effect at the end of the frame).
// - onApplicationPause runs when the host reports the program leaving or regaining the
//   foreground.

#include <span>
#include <string>
#include <string_view>

#include "component.h"
#include "routine.h"

namespace sw {

class Behaviour;
class Log;
class Prefs;
class Random;
class Resources;
class Scene;
struct GameTime;

// An operation that messages and invocations may call by name.
struct Method {
  const char* name;
  void (*call)(Behaviour& self, const std::string& argument);
};

namespace detail {
template <class C>
void invokeMember(C& self, void (C::*fn)(), const std::string&) {
  (self.*fn)();
}
template <class C>
void invokeMember(C& self, void (C::*fn)(std::string), const std::string& arg) {
  (self.*fn)(arg);
}
template <class C>
void invokeMember(C& self, void (C::*fn)(const std::string&), const std::string& arg) {
  (self.*fn)(arg);
}
}  // namespace detail

// One entry of a behaviour's method table: SW_METHOD(GameController, ShowTimeGo).
#define SW_METHOD(Class, name)                                                                    \
  ::sw::Method {                                                                                  \
#name,                                                                                        \
        [](::sw::Behaviour & self,                                                                \
           const std::string&                                                                     \
               arg) { ::sw::detail::invokeMember(static_cast<Class&>(self), &Class::name, arg); } \
  }

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), guiDepth(o.guiDepth), enabled_(o.enabled_) {}

  bool enabled() const { return enabled_; }
  // Runs onEnable / onDisable at once when the object is active and running.
  void setEnabled(bool enabled);
  // Enabled, on an active object in a running scene, not destroyed.
  bool isActiveAndEnabled() const;

  // The operations callable by name (messages, invocations). Override with a static table.
  virtual std::span<const Method> methods() const { return {}; }
  // Calls a method of this behaviour by name; false when it has none of that name.
  bool callMethod(std::string_view name, const std::string& argument = {});

  // GUI depth across behaviours: lower depths draw on top (and get input first).
  int guiDepth = 0;

  // --- steps -----------------------------------------------------------------------------
  virtual void start() {}
  // Behaviours that do not override these are left out of the later steps of their kind.
  virtual void update() { hasNoUpdate_ = true; }
  virtual void fixedUpdate() { hasNoFixedUpdate_ = true; }
  virtual void onGui() { hasNoGui_ = true; }
  // A look changes only what is drawn (poses and scales of parts with no collider, lines,
  // colours), never what the game reads: a run that draws nothing leaves out its per-frame
  // step (Runtime::setDrawsFrames). Its creation, contact and trigger steps still run.
  virtual bool isLook() const { return false; }
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onContact(SceneObject& /*other*/) {}
  virtual void onTrigger(SceneObject& /*other*/) {}
  // The program went to the background, was minimised or lost focus (true), or came back
  // (false). Runs between frames, on the enabled behaviours of active objects.
  virtual void onApplicationPause(bool /*paused*/) {}

  // --- services ----------------------------------------------------------------------------
  const GameTime& time() const;
  Log& log() const;
  Prefs& prefs() const;
  Random& random() const;
  Resources& resources() const;
  Scene& scene() const;

  // Starts a timed routine owned by this behaviour's object; its first steps run now.
  void startRoutine(Routine routine);
  // Calls method `name` after `delay` game seconds.
  void invoke(const std::string& name, float delay);
  // Calls method `name` after `firstDelay`, then every `period` game seconds until cancelled.
  void invokeRepeating(const std::string& name, float firstDelay, float period);
  // Cancels every pending invocation of this behaviour.
  void cancelInvoke();
  // Cancels the pending invocations of one method.
  void cancelInvoke(const std::string& name);
  bool isInvoking(const std::string& name) const;
  // Sends a message to every behaviour of `target`; false (and one warning) when none answers.
  bool sendMessage(SceneObject& target, const std::string& name, const std::string& argument = {});

 private:
  friend class Runtime;
  friend class Scene;
  friend class SceneObject;
  // Its onGui, update or fixedUpdate is the empty one: those steps skip it.
  bool hasNoGui_ = false;
  bool hasNoUpdate_ = false;
  bool hasNoFixedUpdate_ = false;
  bool enabled_ = true;
  bool started_ = false;
  bool startQueued_ = false;
};

// Implements clone() for a behaviour class.
template <class Derived>
using BehaviourOf = ComponentOf<Derived, Behaviour>;

}  // namespace sw

/*
 * Connects a behaviour to the running game. Most calls forward to the runtime or its schedulers,
 * passing this behaviour along as the owner of the routine or invocation. What is handled here is
 * the enabled switch and the lookup of methods by name, which works on the table the derived class
 * supplies.
 */
#include "behaviour.h"

#include "invoke_scheduler.h"
#include "routine_scheduler.h"
#include "runtime.h"

namespace sw {

void Behaviour::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // The flag changes before any hook runs, so code called from here already sees the new state. On
  // an object that is inactive or not live, the flag is all that changes.
  enabled_ = enabled;
  SceneObject* o = &object();
  if (!o->isLive() || !o->activeInHierarchy()) return;
  if (enabled)
    runtime().behaviourActivated(*this);
  else if (started_)
    onDisable();
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && object().isLive() && object().activeInHierarchy();
}

bool Behaviour::callMethod(std::string_view name, const std::string& argument) {
  for (const Method& m : methods()) {
    if (name == m.name) {
      // The first exact match wins, so a second entry of the same name would never be reached.
      m.call(*this, argument);
      return true;
    }
  }
  return false;
}

const GameTime& Behaviour::time() const {
  return runtime().time();
}
Log& Behaviour::log() const {
  return runtime().log();
}
Prefs& Behaviour::prefs() const {
  return runtime().prefs();
}
Random& Behaviour::random() const {
  return runtime().random();
}
Resources& Behaviour::resources() const {
  return runtime().resources();
}
Scene& Behaviour::scene() const {
  return *object().scene();
}

void Behaviour::startRoutine(Routine routine) {
  if (!object().isLive()) {
    log().warning("A routine was started on '" + object().name() +
                  "', which is not in the running scene; it does not run");
    return;
  }
  runtime().routines().start(*this, std::move(routine));
}

void Behaviour::invoke(const std::string& name, float delay) {
  runtime().invocations().schedule(*this, name, delay, -1.0f);
}

void Behaviour::invokeRepeating(const std::string& name, float firstDelay, float period) {
  // invoke() passes -1 as the period of a single call, so a negative period is raised to 0 here to
  // stay distinct from it.
  runtime().invocations().schedule(*this, name, firstDelay, period < 0 ? 0.0f : period);
}

void Behaviour::cancelInvoke() {
  runtime().invocations().cancel(*this);
}
void Behaviour::cancelInvoke(const std::string& name) {
  runtime().invocations().cancel(*this, name);
}
bool Behaviour::isInvoking(const std::string& name) const {
  return runtime().invocations().isPending(*this, name);
}

bool Behaviour::sendMessage(SceneObject& target, const std::string& name,
                            const std::string& argument) {
  return runtime().sendMessage(target, name, argument);
}

}  // namespace sw

/*
 * Entries hold a method name and the scene time it is due, and runDue calls those whose time has
 * come. Cancelling only marks an entry, so list positions hold while a pass runs; sweep later
 * removes marked entries and those whose object is gone. For that reason sweep must not be called
 * from inside an invoked method.
 */
#include "invoke_scheduler.h"

#include <algorithm>

#include "behaviour.h"
#include "game_time.h"
#include "log.h"

namespace sw {

// Slack for rounding in summed frame times: an entry due at 1.0 already runs at 0.999995.
static constexpr double kTimeEpsilon = 1e-5;

static bool hasMethod(const Behaviour& b, const std::string& name) {
  for (const Method& m : b.methods())
    if (name == m.name) return true;
  return false;
}

void InvokeScheduler::schedule(Behaviour& b, const std::string& name, float delay, float period) {
  if (!hasMethod(b, name)) {
    log_.warning("Cannot invoke '" + name + "' on '" + b.object().name() +
                 "': the behaviour has no method of that name in its method table");
    return;
  }
  // Nothing is merged: scheduling the same name twice gives two calls. A negative delay counts as
  // 0.
  entries_.push_back({&b, ObjectRef(&b.object()), name,
                      time_.timeSinceLevelLoad + double(std::max(delay, 0.0f)), period, false});
}

void InvokeScheduler::cancel(const Behaviour& b) {
  for (auto& e : entries_)
    if (e.behaviour == &b) e.cancelled = true;
}

void InvokeScheduler::cancel(const Behaviour& b, const std::string& name) {
  for (auto& e : entries_)
    if (e.behaviour == &b && e.name == name) e.cancelled = true;
}

bool InvokeScheduler::isPending(const Behaviour& b, const std::string& name) const {
  for (auto& e : entries_)
    if (e.behaviour == &b && e.name == name && !e.cancelled) return true;
  return false;
}

void InvokeScheduler::runDue() {
  const double t = time_.timeSinceLevelLoad;
  // Invocations scheduled by a call below join the list and wait for a later pass.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.cancelled || !e.owner || t + kTimeEpsilon < e.due) continue;
    Behaviour* b = e.behaviour;
    // Marked before the call, so the method sees itself as no longer pending and can schedule
    // itself again.
    if (e.period < 0) {
      e.cancelled = true;
    } else {
      // A period of 0 would call every frame, which is the closest we can honour.
      e.due += double(e.period);
      // Missed periods are dropped, not caught up: due 1.0 with period 0.5 becomes 1.5, and at t =
      // 2.0 it is moved to 2.0.
      if (e.due + kTimeEpsilon < t) e.due = t;
    }
    const std::string name = e.name;  // the call may grow entries_ and move e
    b->callMethod(name);
  }
}

void InvokeScheduler::sweep() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.cancelled || !e.owner; }),
                 entries_.end());
}

}  // namespace sw

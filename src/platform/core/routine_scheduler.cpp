#include "routine_scheduler.h"

#include <algorithm>

#include "behaviour.h"
#include "game_time.h"

namespace sw {

// Game time sums float frame times; a wait of 2 s must not miss its frame by a rounding error.
static constexpr double kTimeEpsilon = 1e-5;

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeTime = p.scheduler->now() + double(seconds);
  p.waitFrame = p.scheduler->frame();
  p.nextFrameOnly = false;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeTime = p.scheduler->now();
  p.waitFrame = p.scheduler->frame();
  p.nextFrameOnly = true;
}

double RoutineScheduler::now() const {
  return time_.timeSinceLevelLoad;
}
std::int64_t RoutineScheduler::frame() const {
  return time_.frameCount;
}

void RoutineScheduler::start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  h.promise().scheduler = this;
  h.resume();
  if (h.done()) {
    h.destroy();
    return;
  }
  entries_.push_back({h, ObjectRef(&owner.object())});
}

void RoutineScheduler::resumeDue() {
  const double t = now();
  const std::int64_t f = frame();
  // Routines started while this runs are appended and wait at least until the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Routine::Handle h = entries_[i].handle;
    if (!h || h.done() || !entries_[i].owner) continue;
    auto& p = h.promise();
    if (p.waitFrame >= f) continue;
    if (!p.nextFrameOnly && t + kTimeEpsilon < p.wakeTime) continue;
    h.resume();
  }
}

void RoutineScheduler::sweep() {
  auto dead = [](Entry& e) {
    if (e.handle && (e.handle.done() || !e.owner)) {
      e.handle.destroy();
      e.handle = {};
    }
    return !e.handle;
  };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

void RoutineScheduler::clear() {
  // Destroying a frame may run destructors that start nothing; still, take the list first.
  std::vector<Entry> old;
  old.swap(entries_);
  for (auto& e : old)
    if (e.handle) e.handle.destroy();
}

}  // namespace sw

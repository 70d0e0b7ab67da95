#include "contact_tracker.h"

#include <algorithm>
#include <tuple>

#include "physics_entry.h"
#include "platform/core/scene_object.h"

namespace sw {
namespace {

// Dynamic bodies move; kinematic ones are moved; static colliders wait. The mover goes first.
int moverRank(const PhysicsPart& p) {
  if (!p.isBody) return 2;
  return p.entry->kinematic ? 1 : 0;
}

}  // namespace

bool ContactTracker::keyLess(const Key& a, const Key& b) {
  return std::tie(a.lo, a.hi, a.trigger) < std::tie(b.lo, b.hi, b.trigger);
}

void ContactTracker::beginStep() {
  seen_.clear();
}

void ContactTracker::observe(const PhysicsPart& a, const PhysicsPart& b, bool touching,
                             float fraction) {
  if (a.entry == b.entry) return;
  Observation o;
  o.trigger = a.trigger || b.trigger;
  o.touching = touching;
  o.fraction = fraction;
  // Trigger pairs: the one passing through the volume first; contacts: the mover first.
  const PhysicsPart* first = &a;
  const PhysicsPart* second = &b;
  auto rank = [&](const PhysicsPart& p) {
    return (o.trigger && p.trigger ? 10 : 0) + moverRank(p);
  };
  const int ra = rank(a), rb = rank(b);
  if (rb < ra || (rb == ra && b.entry->id < a.entry->id)) std::swap(first, second);
  o.first = first->entry->object;
  o.second = second->entry->object;
  o.firstId = first->entry->id;
  o.secondId = second->entry->id;
  o.lo = std::min(o.firstId, o.secondId);
  o.hi = std::max(o.firstId, o.secondId);
  seen_.push_back(o);
}

bool ContactTracker::sweepCanMatter(const PhysicsPart& self, const PhysicsPart& other) const {
  if (self.entry == other.entry) return false;
  const std::uint64_t a = self.entry->id, b = other.entry->id;
  const Key key{std::min(a, b), std::max(a, b), self.trigger || other.trigger};
  const bool touching = std::any_of(seen_.begin(), seen_.end(), [&](const Observation& o) {
    return o.touching && o.lo == key.lo && o.hi == key.hi && o.trigger == key.trigger;
  });
  // A volume met is an overlap: it counts unless one is seen already and began earlier.
  const bool wasIn = std::binary_search(in_.begin(), in_.end(), key, keyLess);
  if (other.trigger) return !(touching && wasIn);
  // A solid met only lends its fraction to an enter; a body's own sweep may still make the
  // pair touch later in the step, a static collider never sweeps.
  if (wasIn) return false;
  return touching || other.isBody;
}

bool ContactTracker::firstTouchSeen(const PhysicsPart& self) const {
  const std::uint64_t id = self.entry->id;
  return std::any_of(seen_.begin(), seen_.end(), [&](const Observation& o) {
    return o.touching && (o.lo == id || o.hi == id) &&
           !std::binary_search(in_.begin(), in_.end(), Key{o.lo, o.hi, o.trigger}, keyLess);
  });
}

void ContactTracker::observeNear(const PhysicsPart& a, const PhysicsPart& b) {
  const size_t before = seen_.size();
  observe(a, b, false, 1.0f);
  if (seen_.size() > before) seen_.back().near = true;
}

void ContactTracker::endStep() {
  events_.clear();
  nextIn_.clear();
  std::sort(seen_.begin(), seen_.end(), [](const Observation& a, const Observation& b) {
    return std::tie(a.lo, a.hi, a.trigger) < std::tie(b.lo, b.hi, b.trigger);
  });
  // Several parts of the same two objects, or a manifold and a sweep, are one pair.
  for (size_t i = 0; i < seen_.size();) {
    Observation merged = seen_[i];
    size_t j = i + 1;
    for (; j < seen_.size() && seen_[j].lo == merged.lo && seen_[j].hi == merged.hi &&
           seen_[j].trigger == merged.trigger;
         ++j) {
      merged.touching = merged.touching || seen_[j].touching;
      merged.near = merged.near || seen_[j].near;
      merged.fraction = std::min(merged.fraction, seen_[j].fraction);
    }
    i = j;
    const Key key{merged.lo, merged.hi, merged.trigger};
    const bool wasIn = std::binary_search(in_.begin(), in_.end(), key, keyLess);
    if (!merged.touching && !(merged.near && wasIn)) continue;
    nextIn_.push_back(key);
    if (!wasIn) events_.push_back({merged.first, merged.second, merged.fraction, merged.trigger});
  }
  in_.swap(nextIn_);  // built in key order already
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return std::make_pair(a.first->id(), a.second->id()) <
           std::make_pair(b.first->id(), b.second->id());
  });
}

void ContactTracker::clear() {
  seen_.clear();
  in_.clear();
  nextIn_.clear();
  events_.clear();
}

}  // namespace sw

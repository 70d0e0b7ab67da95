#pragma once
// Turns what Bullet saw in one step into "enter" events: a pair of objects enters when it
// touches (contacts) or overlaps (triggers) after a step in which it did not. Several
// colliders of the same two objects count as one pair. Internal to the physics module.

#include <cstdint>
#include <vector>

namespace sw {

class SceneObject;
struct PhysicsPart;

class ContactTracker {
 public:
  // One contact or trigger enter, dispatched first to `first` (the moving side) and then to
  // `second`.
  struct Event {
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    // How far along the moving body's path in the step it met the other (1 when unknown).
    float fraction = 1.0f;
    bool trigger = false;
  };

  // Starts collecting the observations of a step.
  void beginStep();
  // Bullet reported the two parts: `touching` (penetrating, pushed apart or swept into) or
  // only met along the step's sweep, at `fraction` of the way.
  void observe(const PhysicsPart& a, const PhysicsPart& b, bool touching, float fraction);
  // The two parts are apart by a hair at most: a touch under way goes on, none begins. Two
  // bodies moving together sit at a gap of rounding size, which falls on either side of zero
  // from one step (or CPU) to the next.
  void observeNear(const PhysicsPart& a, const PhysicsPart& b);
  // Whether `self`'s sweep meeting `other` can change the step's outcome, given what was
  // observed so far (the manifolds first): a met volume keeps or starts an overlap unless one
  // is seen already, and a solid met only gives the fraction of an enter. Answers false only
  // where the observation would change nothing, so sweeps may skip the exact test.
  bool sweepCanMatter(const PhysicsPart& self, const PhysicsPart& other) const;
  // Whether the step saw `self` touch something it was not touching after the last step.
  bool firstTouchSeen(const PhysicsPart& self) const;
  // Works out the enters of the step, ordered by fraction, then scene order.
  void endStep();
  // The enters of the last step.
  const std::vector<Event>& events() const { return events_; }
  // Forgets every pair (a scene unload).
  void clear();

 private:
  struct Observation {
    std::uint64_t lo = 0, hi = 0;
    bool trigger = false;
    bool touching = false;
    bool near = false;
    float fraction = 1.0f;
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    std::uint64_t firstId = 0, secondId = 0;
  };
  struct Key {
    std::uint64_t lo = 0, hi = 0;
    bool trigger = false;
  };
  static bool keyLess(const Key& a, const Key& b);

  std::vector<Observation> seen_;
  std::vector<Key> in_;  // pairs touching after the previous step (sorted)
  std::vector<Key> nextIn_;
  std::vector<Event> events_;
};

}  // namespace sw

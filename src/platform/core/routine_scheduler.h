#pragma once
// Runs timed routines: resumes each one whose wait has ended, once per frame (frame step 6).
// Routines end with their object: a routine whose object was destroyed is never resumed again
// and is freed at the end of the frame.

#include <cstdint>
#include <vector>

#include "routine.h"
#include "scene_object.h"

namespace sw {

class Behaviour;
struct GameTime;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const GameTime& time) : time_(time) {}
  ~RoutineScheduler() { clear(); }

  // Runs the routine's first steps now; keeps it if it waits.
  void start(Behaviour& owner, Routine routine);
  // Resumes every routine whose wait has ended (never in the frame its wait began).
  void resumeDue();
  // Frees routines that finished or whose object is gone.
  void sweep();
  // Ends every routine (scene unload).
  void clear();

  double now() const;
  std::int64_t frame() const;
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    Routine::Handle handle;
    ObjectRef owner;
  };
  const GameTime& time_;
  std::vector<Entry> entries_;
};

}  // namespace sw

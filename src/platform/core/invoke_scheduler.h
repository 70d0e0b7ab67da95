#pragma once
// Invocations of a behaviour's methods by name: delayed (once) and repeating (first delay,
// then every period), in game time. Due ones run in frame step 6, after the routines.

#include <string>
#include <vector>

#include "scene_object.h"

namespace sw {

class Behaviour;
class Log;
struct GameTime;

class InvokeScheduler {
 public:
  InvokeScheduler(const GameTime& time, Log& log) : time_(time), log_(log) {}

  // period < 0: once. A name the behaviour does not have writes one warning and is dropped.
  void schedule(Behaviour& b, const std::string& name, float delay, float period);
  void cancel(const Behaviour& b);
  void cancel(const Behaviour& b, const std::string& name);
  bool isPending(const Behaviour& b, const std::string& name) const;
  // Calls what is due; each invocation at most once per frame.
  void runDue();
  void sweep();
  void clear() { entries_.clear(); }
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    Behaviour* behaviour;
    ObjectRef owner;
    std::string name;
    double due;
    float period;
    bool cancelled;
  };
  const GameTime& time_;
  Log& log_;
  std::vector<Entry> entries_;
};

}  // namespace sw

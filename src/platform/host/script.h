#pragma once
// Input scripts for headless and offscreen runs: one action a line, "T ACTION ARGS", T in
// seconds of run time. Positions are screen pixels with the origin at the top-left, as in a
// screenshot; they become input events with the origin at the bottom-left.

#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace sw {

struct TimedEvent {
  double time = 0;
  InputEvent event;
};

class Script {
 public:
  // Parses the whole text. On a bad line returns false and sets `error` naming the line.
  bool parse(const std::string& text, const std::string& fileName, Vec2 screenSize, double frameTime,
             std::string& error);
  bool load(const std::string& path, Vec2 screenSize, double frameTime, std::string& error);

  // Events due by `runTime`, in order; each is handed out once.
  template <class Fn>
  void deliverUntil(double runTime, Fn&& fn) {
    while (next_ < events_.size() && events_[next_].time <= runTime + 1e-9) fn(events_[next_++].event);
  }
  const std::vector<TimedEvent>& events() const { return events_; }

 private:
  std::vector<TimedEvent> events_;
  size_t next_ = 0;
};

}  // namespace sw

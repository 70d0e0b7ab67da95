#pragma once
// Input scripts for headless and offscreen runs: one action a line, "T ACTION ARGS", T in
// seconds of run time. Positions are screen pixels with the origin at the top-left, as in a
// screenshot; they become input events with the origin at the bottom-left.

#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace sw {

// Besides input, a script can send the program to the background and bring it back.
enum class AppChange { None, Background, Foreground };

struct TimedEvent {
  double time = 0;
  InputEvent event;
  // Not None: this line changes the foreground instead of giving input.
  AppChange app = AppChange::None;
};

class Script {
 public:
  // Parses the whole text. On a bad line returns false and sets `error` naming the line.
  bool parse(const std::string& text, const std::string& fileName, Vec2 screenSize, double frameTime,
             std::string& error);
  bool load(const std::string& path, Vec2 screenSize, double frameTime, std::string& error);

  // Events due by `runTime`, in order; each is handed out once: input to `onInput`, changes
  // of the foreground to `onApp` (true: to the background).
  template <class OnInput, class OnApp>
  void deliverUntil(double runTime, OnInput&& onInput, OnApp&& onApp) {
    while (next_ < events_.size() && events_[next_].time <= runTime + 1e-9) {
      const TimedEvent& e = events_[next_++];
      if (e.app == AppChange::None) onInput(e.event);
      else onApp(e.app == AppChange::Background);
    }
  }
  template <class OnInput>
  void deliverUntil(double runTime, OnInput&& onInput) {
    deliverUntil(runTime, onInput, [](bool) {});
  }
  const std::vector<TimedEvent>& events() const { return events_; }

 private:
  std::vector<TimedEvent> events_;
  size_t next_ = 0;
};

}  // namespace sw

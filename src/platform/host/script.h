#pragma once
// Input scripts for headless and offscreen runs: one action a line, "T ACTION ARGS", T in
// seconds of run time. Positions are screen pixels with the origin at the top-left, as in a
// screenshot; they become input events with the origin at the bottom-left.
//
// A script holds one entry a line; the events of a swipe are made as run time reaches them,
// so its memory follows its length in lines, never the length of a swipe.

#include <cstdint>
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
  // Positions further than this from the screen's origin are refused (pixels).
  static constexpr double kMaxCoordinate = 100000;

  // Parses the whole text. On a bad line returns false and sets `error` naming the line.
  bool parse(const std::string& text, const std::string& fileName, Vec2 screenSize,
             double frameTime, std::string& error);
  // Reads a regular file (not a folder, device or pipe) and parses it.
  bool load(const std::string& path, Vec2 screenSize, double frameTime, std::string& error);

  // The next event due by `runTime`, in time order (lines in file order at equal times); each
  // is handed out once. False when none is due.
  bool next(double runTime, TimedEvent& out);
  // Events due by `runTime`, in order; each is handed out once: input to `onInput`, changes
  // of the foreground to `onApp` (true: to the background).
  template <class OnInput, class OnApp>
  void deliverUntil(double runTime, OnInput&& onInput, OnApp&& onApp) {
    TimedEvent e;
    while (next(runTime, e)) {
      if (e.app == AppChange::None)
        onInput(e.event);
      else
        onApp(e.app == AppChange::Background);
    }
  }
  template <class OnInput>
  void deliverUntil(double runTime, OnInput&& onInput) {
    deliverUntil(runTime, onInput, [](bool) {});
  }

 private:
  // One line: a single event, a tap (down, then up) or a swipe (down, moves, up).
  struct Action {
    double time = 0;
    InputEvent first;
    AppChange app = AppChange::None;
    Vec2 to{0.0f};
    double duration = 0;
    std::int64_t events = 1;
  };
  // An action whose events are under way, ordered by its next event's time.
  struct Cursor {
    double time = 0;
    std::size_t action = 0;
    std::int64_t step = 0;
  };
  static bool later(const Cursor& x, const Cursor& y);
  TimedEvent eventOf(const Action& a, std::int64_t step) const;
  void queue(std::size_t action, std::int64_t step);

  std::vector<Action> actions_;
  std::size_t started_ = 0;
  std::vector<Cursor> running_;  // a heap
};

}  // namespace sw

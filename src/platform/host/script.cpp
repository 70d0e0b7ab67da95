/*
 * Turns script text into a list of actions sorted by time, then plays them back as single events.
 * Parsing stores one action a line, even for a long swipe. As run time advances, next() moves due
 * actions into a heap with one cursor each, hands out the earliest event and puts the action back
 * with its following step. Parsing must come first, and a new parse drops any playback under way.
 */
#include "script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "number_text.h"
#include "token_text.h"

namespace sw {

// Lets a run time that rounding left just short still reach its event: at 0.4999999999 an event at
// 0.5 is due.
static constexpr double kTimeEpsilon = 1e-9;
static constexpr double kTapSeconds = 0.05;
// Far beyond any run, and well inside what an int64 step count holds.
static constexpr double kMaxSwipeMoves = 1e15;

// The standard heap keeps its largest element in front, so ordering by "later" puts the earliest
// event there. At equal times the lower action index goes first.
bool Script::later(const Cursor& x, const Cursor& y) {
  return x.time != y.time ? x.time > y.time : x.action > y.action;
}

bool Script::parse(const std::string& text, const std::string& fileName, Vec2 screen,
                   double frameTime, std::string& error) {
  // Cursors hold indices into the action list, so list, heap and start position are reset
  // together.
  actions_.clear();
  running_.clear();
  running_.reserve(8);
  started_ = 0;
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  // Empties the list too, so a script that failed to parse delivers nothing instead of its first
  // half.
  auto fail = [&](const std::string& why) {
    error = fileName + ":" + std::to_string(lineNo) + ": " + why;
    actions_.clear();
    return false;
  };
  auto at = [&](double x, double y) { return Vec2(float(x), flipRow(float(y), screen.y)); };
  // The returned reference is good only until the next action is added, since the vector may move
  // its elements.
  auto add = [&](double t, InputEventType type, Vec2 p) -> Action& {
    Action& a = actions_.emplace_back();
    a.time = t;
    a.first.type = type;
    a.first.position = p;
    return a;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    // Cuts the comment but keeps the line counted, so error messages give the line number of the
    // file.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    double t = 0;
    if (!parseFiniteNumber(w[0], t) || t < 0)
      return fail(quotedToken(w[0]) + " is not a time in seconds");
    if (w.size() < 2) return fail("a time needs an action after it");
    const std::string& action = w[1];
    std::vector<double> a;
    // The argument of "key" is a name, so it is kept out of the number parsing and read from the
    // words below.
    for (size_t i = 2; i < w.size() && action != "key"; ++i) {
      double v = 0;
      if (!parseFiniteNumber(w[i], v)) return fail(quotedToken(w[i]) + " is not a number");
      a.push_back(v);
    }
    auto need = [&](size_t n) { return a.size() == n; };
    // Positions past any screen only come from a broken generator, and past the float range
    // they would turn into infinities in the game.
    auto positionsOk = [&](size_t n) {
      for (size_t i = 0; i < n; ++i)
        if (std::abs(a[i]) > kMaxCoordinate) return false;
      return true;
    };
    const std::string rangeError = "a position must lie within " +
                                   std::to_string(int(kMaxCoordinate)) + " pixels of the origin";
    if (action == "down" || action == "move" || action == "up") {
      if (!need(2)) return fail(action + " takes X Y");
      if (!positionsOk(2)) return fail(rangeError);
      const auto type = action == "down" ? InputEventType::MouseDown
                        : action == "up" ? InputEventType::MouseUp
                                         : InputEventType::MouseMove;
      add(t, type, at(a[0], a[1]));
    } else if (action == "tap") {
      if (!need(2)) return fail("tap takes X Y");
      if (!positionsOk(2)) return fail(rangeError);
      Action& tap = add(t, InputEventType::MouseDown, at(a[0], a[1]));
      tap.to = tap.first.position;
      tap.duration = kTapSeconds;
      tap.events = 2;
    } else if (action == "swipe") {
      if (!need(5)) return fail("swipe takes X0 Y0 X1 Y1 DURATION");
      if (!positionsOk(4)) return fail(rangeError);
      const double d = a[4];
      if (d <= 0) return fail("a swipe's duration must be above 0");
      Action& swipe = add(t, InputEventType::MouseDown, at(a[0], a[1]));
      swipe.to = at(a[2], a[3]);
      swipe.duration = d;
      // One move a frame in between, so the swipe is seen moving.
      const double moves = std::clamp(std::round(d / frameTime) - 1, 1.0, kMaxSwipeMoves);
      // The two extra events are the down and the up. A 0.5 second swipe at 1/60 second a frame
      // has 30 - 1 = 29 moves, 31 events in all. One of 0.01 seconds rounds to 1 - 1 = 0 moves and
      // is raised to one.
      swipe.events = std::int64_t(moves) + 2;
    } else if (action == "key") {
      if (w.size() != 3) return fail("key takes one name (back, escape or a letter)");
      const std::string& name = w[2];
      int code = 0;
      if (name == "back" || name == "escape")
        code = kKeyBack;
      else if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        code = std::tolower(static_cast<unsigned char>(name[0]));
      else
        return fail("unknown key " + quotedToken(name) + " (back, escape or a letter)");
      add(t, InputEventType::Key, Vec2(0.0f)).first.key = code;
    } else if (action == "background" || action == "foreground") {
      if (!need(0)) return fail(action + " takes nothing");
      // The key event is only a filler: deliverUntil looks at the app change first and does not
      // pass the event on as input.
      add(t, InputEventType::Key, Vec2(0.0f)).app =
          action == "background" ? AppChange::Background : AppChange::Foreground;
    } else {
      return fail("unknown action " + quotedToken(action) +
                  " (down, move, up, swipe, tap, key, background, foreground)");
    }
  }
  // Lines may stand in any order in the file. The sort must be stable, because the index of an
  // action decides ties and so has to follow file order.
  std::stable_sort(actions_.begin(), actions_.end(),
                   [](const Action& x, const Action& y) { return x.time < y.time; });
  return true;
}

bool Script::load(const std::string& path, Vec2 screen, double frameTime, std::string& error) {
  // Checked before opening: opening a pipe would wait for a writer, and a folder reads as empty.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "script '" + path + "' is not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read script file '" + path + "'";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parse(buffer.str(), path, screen, frameTime, error);
}

// Computes an event from its step number alone, so nothing is stored per move. Step 0 is the
// action's first event, and the last step of a longer action is the release at its end point.
TimedEvent Script::eventOf(const Action& a, std::int64_t step) const {
  TimedEvent out{a.time, a.first, a.app};
  if (step == 0) return out;
  if (step == a.events - 1) {
    out.time = a.time + a.duration;
    out.event.type = InputEventType::MouseUp;
    out.event.position = a.to;
    return out;
  }
  // Moves are evenly spaced in time and along the line. For a swipe at 1.0 lasting 0.5 with 31
  // events, step 15 gives 15 / 30 = 0.5: time 1.25, halfway between the ends.
  const double f = double(step) / double(a.events - 1);
  out.time = a.time + a.duration * f;
  out.event.type = InputEventType::MouseMove;
  out.event.position = a.first.position + (a.to - a.first.position) * float(f);
  return out;
}

// An action has at most one cursor in the heap, so the heap grows with the actions that overlap
// and not with their events.
void Script::queue(std::size_t action, std::int64_t step) {
  running_.push_back({eventOf(actions_[action], step).time, action, step});
  std::push_heap(running_.begin(), running_.end(), later);
}

// Starts every action that is due before picking one, so overlapping actions interleave by time.
// Taps at 1.0 and 1.02 come out as down 1.0, down 1.02, up 1.05, up 1.07. Run time should not go
// backwards between calls, as started actions stay started.
bool Script::next(double runTime, TimedEvent& out) {
  const double limit = runTime + kTimeEpsilon;
  while (started_ < actions_.size() && actions_[started_].time <= limit) queue(started_++, 0);
  if (running_.empty() || running_.front().time > limit) return false;
  std::pop_heap(running_.begin(), running_.end(), later);
  // Copied before the pop, because queueing the next step writes to the same vector.
  const Cursor c = running_.back();
  running_.pop_back();
  const Action& a = actions_[c.action];
  out = eventOf(a, c.step);
  if (c.step + 1 < a.events) queue(c.action, c.step + 1);
  return true;
}

}  // namespace sw

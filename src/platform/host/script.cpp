#include "script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sw {

static bool number(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

bool Script::parse(const std::string& text, const std::string& fileName, Vec2 screen, double frameTime,
                   std::string& error) {
  events_.clear();
  next_ = 0;
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = fileName + ":" + std::to_string(lineNo) + ": " + why;
    events_.clear();
    return false;
  };
  auto at = [&](double x, double y) { return Vec2(float(x), float(screen.y - y)); };
  auto push = [&](double t, InputEventType type, Vec2 p, int key = 0) {
    InputEvent e;
    e.type = type;
    e.position = p;
    e.key = key;
    events_.push_back({t, e});
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    double t = 0;
    if (!number(w[0], t) || t < 0) return fail("'" + w[0] + "' is not a time in seconds");
    if (w.size() < 2) return fail("a time needs an action after it");
    const std::string& action = w[1];
    std::vector<double> a;
    for (size_t i = 2; i < w.size(); ++i) {
      double v = 0;
      if (action != "key" && !number(w[i], v)) return fail("'" + w[i] + "' is not a number");
      a.push_back(v);
    }
    auto need = [&](size_t n) { return a.size() == n; };
    if (action == "down" || action == "move" || action == "up") {
      if (!need(2)) return fail(action + " takes X Y");
      const auto type = action == "down" ? InputEventType::MouseDown
                        : action == "up" ? InputEventType::MouseUp
                                         : InputEventType::MouseMove;
      push(t, type, at(a[0], a[1]));
    } else if (action == "tap") {
      if (!need(2)) return fail("tap takes X Y");
      push(t, InputEventType::MouseDown, at(a[0], a[1]));
      push(t + 0.05, InputEventType::MouseUp, at(a[0], a[1]));
    } else if (action == "swipe") {
      if (!need(5)) return fail("swipe takes X0 Y0 X1 Y1 DURATION");
      const double d = a[4];
      if (d <= 0) return fail("a swipe's duration must be above 0");
      push(t, InputEventType::MouseDown, at(a[0], a[1]));
      // One move a frame in between, so the swipe is seen moving.
      const int moves = std::max(1, int(std::lround(d / frameTime)) - 1);
      for (int i = 1; i <= moves; ++i) {
        const double f = double(i) / double(moves + 1);
        push(t + d * f, InputEventType::MouseMove,
             at(a[0] + (a[2] - a[0]) * f, a[1] + (a[3] - a[1]) * f));
      }
      push(t + d, InputEventType::MouseUp, at(a[2], a[3]));
    } else if (action == "key") {
      if (w.size() != 3) return fail("key takes one name (back, escape or a letter)");
      const std::string& name = w[2];
      int code = 0;
      if (name == "back" || name == "escape") code = kKeyBack;
      else if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        code = std::tolower(static_cast<unsigned char>(name[0]));
      else return fail("unknown key '" + name + "' (back, escape or a letter)");
      push(t, InputEventType::Key, Vec2(0.0f), code);
    } else if (action == "background" || action == "foreground") {
      if (!need(0)) return fail(action + " takes nothing");
      TimedEvent e;
      e.time = t;
      e.app = action == "background" ? AppChange::Background : AppChange::Foreground;
      events_.push_back(e);
    } else {
      return fail("unknown action '" + action +
                  "' (down, move, up, swipe, tap, key, background, foreground)");
    }
  }
  std::stable_sort(events_.begin(), events_.end(),
                   [](const TimedEvent& x, const TimedEvent& y) { return x.time < y.time; });
  return true;
}

bool Script::load(const std::string& path, Vec2 screen, double frameTime, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read script file '" + path + "'";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parse(buffer.str(), path, screen, frameTime, error);
}

}  // namespace sw

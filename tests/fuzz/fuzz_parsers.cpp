// Any bytes as an input script or as a command line: the parsers never crash, and what they
// accept is within the ranges the rest of the program relies on.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/host_options.h"
#include "platform/host/script.h"

static void checkScript(const std::string& text) {
  sw::Script script;
  std::string error;
  if (!script.parse(text, "fuzz.txt", {1280, 800}, 1.0 / 60.0, error)) {
    if (error.empty()) std::abort();
    return;
  }
  // Hand out events for a while: in time order, at finite places within range.
  double last = 0;
  int count = 0;
  for (sw::TimedEvent e; count < 20000 && script.next(1e6, e); ++count) {
    if (!std::isfinite(e.time) || e.time < last) std::abort();
    last = e.time;
    const sw::Vec2 p = e.event.position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    if (std::abs(p.x) > sw::Script::kMaxCoordinate + 1 ||
        std::abs(p.y) > sw::Script::kMaxCoordinate + 801)
      std::abort();
  }
}

static void checkOptions(const std::string& text) {
  // One word a line, as argv.
  std::vector<std::string> words{"swerve"};
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n') continue;
    words.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  sw::HostOptions o;
  std::string error;
  static const std::string gameFlags[] = {"--mode"};
  if (!sw::parseHostOptions(int(argv.size()), argv.data(), o, error, gameFlags)) {
    if (error.empty()) std::abort();
    return;
  }
  if (!(o.dt >= sw::kMinFrameTime && o.dt <= sw::kMaxFrameTime)) std::abort();
  if (!std::isfinite(o.seconds)) std::abort();
  for (double t : o.stateAt)
    if (!std::isfinite(t) || t < 0) std::abort();
  for (double t : o.guiAt)
    if (!std::isfinite(t) || t < 0) std::abort();
  for (const auto& s : o.screenshots)
    if (!std::isfinite(s.time) || s.time < 0 || s.path.empty() || o.kind == sw::HostKind::Headless)
      std::abort();
  if (!(o.size.x >= 16 && o.size.y >= 16)) std::abort();
}

// The first byte picks the parser: even for a script, odd for a command line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    checkScript(text);
  else
    checkOptions(text);
  return 0;
}

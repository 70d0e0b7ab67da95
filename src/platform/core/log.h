#pragma once
// Debug and error log lines. They go through SDL_Log so that on Android they reach the
// system log, and into the trace when one is open.

#include <string>
#include <string_view>

namespace sw {

class Trace;

class Log {
 public:
  explicit Log(Trace& trace) : trace_(trace) {}

  // A plain diagnostic line, written exactly as given.
  void debug(std::string_view text);
  // Something is wrong with content or input; the game goes on.
  void warning(std::string_view text);
  // An error line (the "error" log of the game).
  void error(std::string_view text);

  // Tests turn the SDL echo off to keep their output readable; the trace still gets every line.
  void setEcho(bool echo) { echo_ = echo; }

 private:
  Trace& trace_;
  bool echo_ = true;
};

}  // namespace sw

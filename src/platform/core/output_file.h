#pragma once
// Opening a file the program writes (the trace, the frame times, a screenshot) without ever
// blocking: a pipe with no reader is refused instead of waiting for one, and a folder is an
// error, not a crash later.

#include <cstdio>
#include <string>

namespace sw {

class OutputFile {
 public:
  // Opens `path` for writing from its start, as fopen's "w" does; null with the reason in
  // `error` when it cannot be opened or is a folder, or a pipe that nothing reads.
  static std::FILE* open(const std::string& path, std::string& error);
  // Whether `path` could be opened by open() now, without creating or changing anything: its
  // folder exists and `path` is not a folder or a pipe. The reason in `error` when not.
  static bool check(const std::string& path, std::string& error);
};

}  // namespace sw

#pragma once
// --frame-times FILE: every frame's wall milliseconds split into the runtime's steps and the
// wait for the frame to be shown (GPU done, or the swap in a window), kept in memory while the
// game runs and written when it ends, with a closing p50/p99 line. The format is in the README.
// Memory is bounded: the last kKeptFrames frames are kept (a ring), so a run of any length
// costs at most that many frames and measuring touches no file until the end.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/runtime.h"

namespace sw {

class FrameTimes {
 public:
  struct Frame {
    double runTime = 0;
    FrameCost cost;
    double presentMs = 0;
    double totalMs = 0;
  };

  // Frames kept at most: over an hour at 60 frames a second, 18 MiB.
  static constexpr size_t kKeptFrames = size_t(1) << 18;

  // Opens the file now, so a bad path stops the run before it starts; room for `frames` (at
  // most kKeptFrames).
  bool open(const std::string& path, size_t frames, std::string& error);
  bool enabled() const { return file_ != nullptr; }
  void add(const Frame& f);
  // Writes the kept frames (after a line saying how many earlier ones were not kept) and the
  // summary over them, then closes the file. False with the reason in `error` when the file
  // could not be written whole.
  bool finish(std::string& error);
  ~FrameTimes();

  // The q-quantile (0..1) of `values`, nearest rank; 0 when empty. Reorders `values`.
  static double quantile(std::vector<double>& values, double q);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::vector<Frame> frames_;  // a ring once full: frame k is at k % kKeptFrames
  size_t count_ = 0;           // frames added
};

}  // namespace sw

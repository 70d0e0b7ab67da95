#pragma once
// --frame-times FILE: every frame's wall milliseconds split into the runtime's steps and the
// wait for the frame to be shown (GPU done, or the swap in a window), kept in memory while the
// game runs and written when it ends, with a closing p50/p99 line. The format is in the README.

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

  // Opens the file now, so a bad path stops the run before it starts; room for `frames`.
  bool open(const std::string& path, size_t frames, std::string& error);
  bool enabled() const { return file_ != nullptr; }
  void add(const Frame& f);
  // Writes every frame and the summary, then closes the file.
  void finish();
  ~FrameTimes();

  // The q-quantile (0..1) of `values`, nearest rank; 0 when empty. Reorders `values`.
  static double quantile(std::vector<double>& values, double q);

 private:
  std::FILE* file_ = nullptr;
  std::vector<Frame> frames_;
};

}  // namespace sw

#pragma once
// The trace of a headless or offscreen run: one JSON object a line, each with "t" (run time),
// "frame" and "kind". Tests may capture the records in memory instead of a file.

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Writes to a file ("-" is standard output). Returns false when it cannot be opened.
  bool openFile(const std::string& path);
  // Keeps records in memory (records()) as well as or instead of a file.
  void captureInMemory(bool on) { capture_ = on; }
  bool enabled() const { return file_ != nullptr || capture_; }

  // Run time and frame stamped on every record; the frame loop keeps them current.
  void setClock(double runTime, std::int64_t frame) {
    runTime_ = runTime;
    frame_ = frame;
  }

  // Adds one record; fields must be a JSON object (or null for none).
  void record(std::string_view kind, nlohmann::json fields = nullptr);

  const std::vector<nlohmann::json>& records() const { return records_; }
  void clearRecords() { records_.clear(); }
  void flush();
  // Whether anything written to the file so far failed to reach it (a full disk); flushes.
  bool writeFailed();

 private:
  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
  bool capture_ = false;
  double runTime_ = 0;
  std::int64_t frame_ = 0;
  std::vector<nlohmann::json> records_;
};

}  // namespace sw

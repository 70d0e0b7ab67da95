/*
 * Records frame timings in a bounded ring and writes them as text when the run ends. The order is
 * open, add once per frame, then finish; the file handle is the switch, so without a successful
 * open, add does nothing and finish reports success. count_ counts every frame added while frames_
 * holds the latest ones, and together they give each kept frame its number.
 */
#include "frame_times.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "number_text.h"
#include "platform/core/output_file.h"

namespace sw {

FrameTimes::~FrameTimes() {
  if (file_) std::fclose(file_);
}

bool FrameTimes::open(const std::string& path, size_t frames, std::string& error) {
  std::string why;
  file_ = OutputFile::open(path, why);
  if (!file_) {
    error = "cannot write the frame-times file '" + path + "': " + why;
    return false;
  }
  path_ = path;
  // Reserving now keeps add from reallocating in the middle of a run while the estimate holds.
  frames_.reserve(std::min(frames, kKeptFrames));
  return true;
}

void FrameTimes::add(const Frame& f) {
  if (!file_) return;
  // Until the ring is full, frame k lands at index k; after that the oldest is overwritten, so
  // frame 262144 goes into slot 0.
  if (frames_.size() < kKeptFrames)
    frames_.push_back(f);
  else
    frames_[count_ % kKeptFrames] = f;
  ++count_;
}

double FrameTimes::quantile(std::vector<double>& values, double q) {
  if (values.empty()) return 0;
  // Ranks count from 1: for 10 values, q = 0.5 gives rank 5, index 4, and q = 0.99 gives ceil(9.9)
  // = 10, index 9.
  const size_t rank = size_t(std::ceil(q * double(values.size())));
  const size_t at = std::min(values.size() - 1, rank == 0 ? 0 : rank - 1);
  // Only the element at this index needs its sorted place, so a full sort is not needed.
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
  return values[at];
}

bool FrameTimes::finish(std::string& error) {
  if (!file_) return true;
  std::fputs("# frame run_s logic_ms physics_ms gui_ms render_ms present_ms total_ms\n", file_);
  // Number of the oldest kept frame; 0 while nothing has been overwritten.
  const size_t first = count_ - frames_.size();
  if (first > 0)
    std::fprintf(file_, "# frames 0 to %zu are not kept: only the last %zu are\n", first - 1,
                 frames_.size());
  // Room for the longest a double can print, eight times over.
  char line[8 * 320];
  char* const end = line + sizeof line;
  for (size_t i = first; i < count_; ++i) {
    const Frame& f = frames_[i % kKeptFrames];
    char* at = std::to_chars(line, end, i).ptr;
    *at++ = ' ';
    at = writeFixed(at, end, f.runTime, 4);
    for (double ms : {f.cost.logicMs, f.cost.physicsMs, f.cost.guiMs, f.cost.renderMs, f.presentMs,
                      f.totalMs}) {
      *at++ = ' ';
      at = writeFixed(at, end, ms, 3);
    }
    *at++ = '\n';
    std::fwrite(line, 1, size_t(at - line), file_);
  }
  std::vector<double> v(frames_.size());
  // Exactly one of the two pointers is set per call. v is refilled each time because quantile
  // reorders it, which does not disturb the second quantile of the same values.
  auto column = [&](double Frame::*field, double FrameCost::*part) {
    for (size_t i = 0; i < frames_.size(); ++i)
      v[i] = part ? frames_[i].cost.*part : frames_[i].*field;
    const double p50 = quantile(v, 0.5), p99 = quantile(v, 0.99);
    return std::make_pair(p50, p99);
  };
  const auto logic = column(nullptr, &FrameCost::logicMs);
  const auto physics = column(nullptr, &FrameCost::physicsMs);
  const auto gui = column(nullptr, &FrameCost::guiMs);
  const auto render = column(nullptr, &FrameCost::renderMs);
  const auto present = column(&Frame::presentMs, nullptr);
  const auto total = column(&Frame::totalMs, nullptr);
  std::fprintf(file_,
               "# p50/p99 ms over %zu frames: logic %.3f/%.3f physics %.3f/%.3f gui %.3f/%.3f "
               "render %.3f/%.3f present %.3f/%.3f total %.3f/%.3f\n",
               frames_.size(), logic.first, logic.second, physics.first, physics.second, gui.first,
               gui.second, render.first, render.second, present.first, present.second, total.first,
               total.second);
  // Flushing first brings out write errors still hidden in the buffer; closing can fail too, so
  // both results count.
  const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  // Keeps the destructor from closing the file a second time.
  file_ = nullptr;
  if (!written || !closed)
    error = "the frame-times file '" + path_ + "' could not be written whole";
  return written && closed;
}

}  // namespace sw

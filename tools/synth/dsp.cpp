/*
 * Measures and reshapes whole sample buffers. The level and fade helpers change the caller's
 * buffer in place, while the loop maker returns a new one. Lengths beyond the buffer are cut to
 * its size, and empty buffers pass through without a division by zero.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace sw::synth {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

float peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float rms(const std::vector<float>& s) {
  if (s.empty()) return 0.0f;
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void normalize(std::vector<float>& s, float target) {
  const float p = peak(s);
  if (p <= 0.0f) return;
  const float g = target / p;
  for (float& v : s) v *= g;
}

void fadeIn(std::vector<float>& s, std::size_t count) {
  count = std::min(count, s.size());
  // Dividing by count leaves full gain to the first sample after the fade: a count of 4 gives 0,
  // 0.146, 0.5 and 0.854.
  for (std::size_t i = 0; i < count; ++i)
    s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / count));
}

void fadeOut(std::vector<float>& s, std::size_t count) {
  count = std::min(count, s.size());
  const std::size_t start = s.size() - count;
  for (std::size_t i = 0; i < count; ++i) {
    // Reaches exactly 0 on the last sample.
    double t = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 1.0;
    s[start + i] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * t));
  }
}

std::vector<float> seamlessLoop(const std::vector<float>& source, std::size_t loopLength) {
  loopLength = std::min(loopLength, source.size());
  std::vector<float> out(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(loopLength));
  // With 10 samples and a loop of 8 the overlap is 2; with a loop of 4 it is held to 4 and the
  // last two samples go unused.
  const std::size_t overlap = std::min(source.size() - loopLength, loopLength);
  for (std::size_t i = 0; i < overlap; ++i) {
    const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
    // The squares of the two gains sum to 1, which keeps the loudness of unrelated noise steady
    // through the fade.
    const double in = std::sin(0.5 * kPi * t), out_ = std::cos(0.5 * kPi * t);
    out[i] = static_cast<float>(out[i] * in + source[loopLength + i] * out_);
  }
  return out;
}

float softClip(float x) {
  // tanh keeps |x| < 1 and is close to linear below about 0.3.
  return static_cast<float>(std::tanh(static_cast<double>(x)));
}

std::size_t samplesFor(double seconds, int rate) {
  if (seconds <= 0.0 || rate <= 0) return 0;
  // For example, 0.0015 s at 44100 is 66.15, which gives 66 samples.
  return static_cast<std::size_t>(std::llround(seconds * rate));
}

}  // namespace sw::synth

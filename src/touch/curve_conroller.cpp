#include "touch/curve_conroller.h"

#include <cmath>

#include "platform/core/log.h"

int CurveConroller::samplesPerPoint(float smoothness) {
  // Written as a comparison so that a NaN counts as 1.
  const float k = smoothness > 1.0f ? smoothness : 1.0f;
  const float below = std::floor(k);
  const float rest = k - below;
  if (rest > 0.5f || (rest == 0.5f && std::fmod(below, 2.0f) != 0.0f)) return int(below) + 1;
  return int(below);
}

std::vector<sw::Vec3> CurveConroller::MakeSmoothCurve(std::span<const sw::Vec3> arrayToCurve,
                                                      float smoothness, sw::Log* log) {
  const size_t count = arrayToCurve.size();
  if (count == 0) {
    if (log) log->warning("MakeSmoothCurve: no points to smooth; the curve is empty");
    return {};
  }
  const size_t samples = count * size_t(samplesPerPoint(smoothness));
  std::vector<sw::Vec3> curve;
  curve.reserve(samples);
  std::vector<sw::Vec3> work(count);
  for (size_t i = 0; i < samples; ++i) {
    float t = samples > 1 ? float(i) / float(samples - 1) : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float keep = 1.0f - t;
    work.assign(arrayToCurve.begin(), arrayToCurve.end());
    for (size_t j = count - 1; j > 0; --j) {
      for (size_t m = 0; m < j; ++m) {
        // Two products, then their sum, each rounded to float: kept as separate statements so
        // no compiler fuses them into one multiply-add and every platform gets the same curve.
        const sw::Vec3 from = work[m] * keep;
        const sw::Vec3 to = work[m + 1] * t;
        work[m] = from + to;
      }
    }
    curve.push_back(work[0]);
  }
  return curve;
}

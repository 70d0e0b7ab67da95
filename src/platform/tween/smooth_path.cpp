/*
 * Turns a list of points into a smooth curve and finds positions on it by distance travelled.
 * build stores the points and adds up the curve's length into a table, sixteen entries per
 * segment. locate searches that table, then refines the result against the same arc integral, and
 * pointAt evaluates the cubic there. points_ and table_ must describe the same curve, so new
 * points need a new build.
 */
#include "platform/tween/smooth_path.h"

#include <algorithm>

namespace sw {

void SmoothPath::clear() {
  points_.clear();
  table_.clear();
}

// points must not view this path's own points(), because clear runs before they are read. Three
// distinct points give two segments and 33 table entries; a single point gives one zero entry, so
// length() is 0.
void SmoothPath::build(std::span<const Vec3> points, Repeats repeats) {
  clear();
  for (const Vec3& p : points)
    if (repeats == Repeats::Keep || points_.empty() || p != points_.back()) points_.push_back(p);
  if (points_.empty()) return;
  const std::size_t segments = points_.size() - 1;
  table_.resize(segments * kSamples + 1);
  table_[0] = 0.0f;
  for (std::size_t s = 0; s < segments; ++s)
    for (std::size_t j = 1; j <= kSamples; ++j) {
      const std::size_t k = s * kSamples + j;
      table_[k] = table_[k - 1] + arc(s, float(j - 1) / kSamples, float(j) / kSamples);
    }
}

float SmoothPath::distanceAt(std::size_t i) const {
  if (points_.empty()) return 0.0f;
  i = std::min(i, points_.size() - 1);
  return table_[i * kSamples];
}

SmoothPath::Location SmoothPath::locate(float s) const {
  if (points_.size() < 2) return {};
  const std::size_t segments = points_.size() - 1;
  // Written as a negation so that NaN also goes to the start.
  if (!(s > 0.0f)) return {0, 0.0f};
  if (s >= length()) return {segments - 1, 1.0f};
  // First sample beyond s: a distance exactly at a point lands at the start of its segment.
  const auto it = std::upper_bound(table_.begin(), table_.end(), s);
  // Here s lies between 0 and length(), so k and k + 1 are both valid entries. With k = 35,
  // segment is 2 and lo is 3/16.
  const std::size_t k = std::size_t(it - table_.begin()) - 1;
  const std::size_t segment = std::min(k / kSamples, segments - 1);
  const float lo = float(k - segment * kSamples) / kSamples;
  const float hi = lo + 1.0f / kSamples;
  const float want = s - table_[k];
  const float span = table_[k + 1] - table_[k];
  float u = span > 0.0f ? lo + (hi - lo) * (want / span) : lo;
  // The speed varies within a sample: a few Newton steps put u at the exact distance.
  for (int i = 0; i < 3; ++i) {
    const float speed = glm::length(derivative(segment, u));
    if (!(speed > 1e-6f)) break;
    // want is the distance past sample k, so arc is measured from lo; the clamp keeps a step from
    // leaving the sample.
    u = std::clamp(u - (arc(segment, lo, u) - want) / speed, lo, hi);
  }
  return {segment, u};
}

Vec3 SmoothPath::pointAt(Location at) const {
  if (points_.empty()) return Vec3(0.0f);
  if (points_.size() == 1) return points_[0];
  const std::size_t segment = std::min(at.segment, points_.size() - 2);
  if (at.u <= 0.0f) return points_[segment];
  if (at.u >= 1.0f) return points_[segment + 1];
  return evaluate(segment, at.u);
}

void SmoothPath::controls(std::size_t segment, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const {
  const std::size_t n = points_.size();
  p1 = points_[segment];
  p2 = points_[segment + 1];
  // Mirrored points make the end segments leave and reach their ends heading along the path.
  p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
  p3 = segment + 2 < n ? points_[segment + 2] : 2.0f * p2 - p1;
}

Vec3 SmoothPath::evaluate(std::size_t segment, float u) const {
  Vec3 p0, p1, p2, p3;
  controls(segment, p0, p1, p2, p3);
  if (p1 == p2) return p1;
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vec3 SmoothPath::derivative(std::size_t segment, float u) const {
  Vec3 p0, p1, p2, p3;
  controls(segment, p0, p1, p2, p3);
  // Zero speed matches the resting point in evaluate, so a kept repeat adds no arc length.
  if (p1 == p2) return Vec3(0.0f);
  return 0.5f * ((p2 - p0) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (2.0f * u) +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * (3.0f * u * u));
}

float SmoothPath::arc(std::size_t segment, float from, float to) const {
  // Three-point Gauss-Legendre over the speed.
  constexpr float node = 0.7745966692f;
  constexpr float wEdge = 5.0f / 9.0f, wMid = 8.0f / 9.0f;
  const float half = 0.5f * (to - from), mid = 0.5f * (to + from);
  // The weights sum to 2, so half scales them to the interval: a steady speed of 10 over 1/16
  // gives 20/32 = 0.625.
  return half * (wEdge * glm::length(derivative(segment, mid - half * node)) +
                 wMid * glm::length(derivative(segment, mid)) +
                 wEdge * glm::length(derivative(segment, mid + half * node)));
}

}  // namespace sw

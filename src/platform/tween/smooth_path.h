#pragma once
// A smooth curve through a list of points (uniform Catmull-Rom, the end segments shaped by
// mirrored points), measured by arc length so that motion along it can keep an even speed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace sw {

class SmoothPath {
 public:
  // Where a distance along the path falls: segment i runs from point i to point i + 1.
  struct Location {
    std::size_t segment = 0;
    float u = 0;  // local curve parameter in [0, 1]
  };

  // What build does with a point equal to the one before it.
  enum class Repeats : std::uint8_t {
    Merge,  // kept once: a zero-length segment would make the curve loop there
    Keep,   // kept, and the curve rests on it for that segment (for paired curves)
  };

  // Rebuilds the curve through `points`, reusing the storage of the previous one.
  void build(std::span<const Vec3> points, Repeats repeats = Repeats::Merge);
  void clear();

  bool empty() const { return points_.empty(); }
  // The points the curve passes through (repeats merged unless kept).
  const std::vector<Vec3>& points() const { return points_; }
  // Arc length of the whole curve.
  float length() const { return table_.empty() ? 0.0f : table_.back(); }
  // Arc length from the start to point i.
  float distanceAt(std::size_t i) const;

  // The point at arc distance `s` from the start; s is clamped to [0, length()].
  Vec3 pointAtDistance(float s) const { return pointAt(locate(s)); }
  // Segment and local parameter at arc distance `s` (clamped).
  Location locate(float s) const;
  // The curve's point at a location; exactly point i at (i, 0) and the last point at its end.
  Vec3 pointAt(Location at) const;

 private:
  // Samples per segment for the arc-length table.
  static constexpr std::size_t kSamples = 16;
  // Mirrored points beyond the ends shape the first and last segments.
  void controls(std::size_t segment, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const;
  Vec3 evaluate(std::size_t segment, float u) const;
  Vec3 derivative(std::size_t segment, float u) const;
  // Arc length of one segment between two local parameters.
  float arc(std::size_t segment, float from, float to) const;

  std::vector<Vec3> points_;
  // Cumulative arc length at u = j / kSamples of each segment: [segment * kSamples + j].
  std::vector<float> table_;
};

}  // namespace sw

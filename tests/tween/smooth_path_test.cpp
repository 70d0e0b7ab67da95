#include "platform/tween/smooth_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tween_fixture.h"

namespace {

using sw::SmoothPath;
using sw::Vec3;
using swtest::near;

// Arc length measured independently, by many tiny chords over the curve's local parameter.
float measuredLength(const SmoothPath& p) {
  float total = 0.0f;
  for (std::size_t s = 0; s + 1 < p.points().size(); ++s) {
    Vec3 previous = p.pointAt({s, 0.0f});
    for (int j = 1; j <= 2000; ++j) {
      const Vec3 q = p.pointAt({s, float(j) / 2000.0f});
      total += glm::length(q - previous);
      previous = q;
    }
  }
  return total;
}

const std::vector<Vec3> kBent = {{0, 0, 0}, {1, 0, 4}, {5, 2, 5}, {6, 0, 0}, {12, 1, -1}};

TEST(SmoothPath, PassesThroughEveryPointAtItsArcDistance) {
  SmoothPath p;
  p.build(kBent);
  ASSERT_EQ(p.points().size(), kBent.size());
  for (std::size_t i = 0; i < kBent.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(near(p.pointAtDistance(p.distanceAt(i)), kBent[i], 1e-5f));
  }
  EXPECT_EQ(p.pointAtDistance(p.length()), kBent.back());
  EXPECT_EQ(p.pointAtDistance(0.0f), kBent.front());
}

TEST(SmoothPath, MeasuresItsLengthAlongTheCurveNotTheChords) {
  SmoothPath p;
  p.build(kBent);
  float chords = 0.0f;
  for (std::size_t i = 1; i < kBent.size(); ++i) chords += glm::length(kBent[i] - kBent[i - 1]);
  const float curve = measuredLength(p);
  EXPECT_GT(curve, chords);
  EXPECT_NEAR(p.length(), curve, curve * 2e-3f);
}

// Arc length between two locations, by tiny chords over the local parameter.
float measuredArc(const SmoothPath& p, SmoothPath::Location a, SmoothPath::Location b) {
  const float from = float(a.segment) + a.u, to = float(b.segment) + b.u;
  const std::size_t last = p.points().size() - 2;
  float total = 0.0f;
  Vec3 previous = p.pointAt(a);
  for (int i = 1; i <= 1000; ++i) {
    const float g = from + (to - from) * float(i) / 1000.0f;
    const std::size_t segment = std::min(std::size_t(g), last);
    const Vec3 q = p.pointAt({segment, g - float(segment)});
    total += glm::length(q - previous);
    previous = q;
  }
  return total;
}

TEST(SmoothPath, EqualSlicesOfDistanceAreEqualLengthsOfCurve) {
  // Segments of very different lengths: a per-segment parameter would rush the long ones.
  const std::vector<Vec3> uneven = {{0, 0, 0}, {0.5f, 0, 0.5f}, {10, 0, 1}, {11, 0, 0}};
  SmoothPath p;
  p.build(uneven);
  const int slices = 100;
  const float slice = p.length() / slices;
  for (int i = 0; i < slices; ++i) {
    const float arc = measuredArc(p, p.locate(slice * float(i)), p.locate(slice * float(i + 1)));
    EXPECT_NEAR(arc, slice, slice * 0.005f) << "slice " << i;
  }
}

TEST(SmoothPath, StraightPointsGiveAStraightEvenLine) {
  SmoothPath p;
  p.build(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {6, 0, 0}});
  EXPECT_NEAR(p.length(), 6.0f, 1e-4f);
  for (float s : {0.5f, 1.0f, 2.2f, 3.0f, 4.9f})
    EXPECT_TRUE(near(p.pointAtDistance(s), Vec3(s, 0, 0), 2e-3f)) << s;
}

TEST(SmoothPath, EdgeCases) {
  SmoothPath p;
  p.build(std::vector<Vec3>{});
  EXPECT_TRUE(p.empty());
  EXPECT_EQ(p.length(), 0.0f);

  // One point, or one point repeated: the curve is that point.
  p.build(std::vector<Vec3>{{2, 3, 4}, {2, 3, 4}});
  ASSERT_EQ(p.points().size(), 1u);
  EXPECT_EQ(p.pointAtDistance(5.0f), Vec3(2, 3, 4));

  // Two points: the straight segment between them.
  p.build(std::vector<Vec3>{{0, 0, 0}, {0, 0, 4}});
  EXPECT_NEAR(p.length(), 4.0f, 1e-5f);
  EXPECT_TRUE(near(p.pointAtDistance(1.0f), Vec3(0, 0, 1)));

  // Repeats in the middle are merged, so the curve does not loop on the spot.
  p.build(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(p.points().size(), 3u);
  EXPECT_NEAR(p.length(), 2.0f, 1e-4f);

  // Kept repeats: the curve rests on the repeated point for that segment.
  p.build(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, SmoothPath::Repeats::Keep);
  EXPECT_EQ(p.points().size(), 4u);
  EXPECT_EQ(p.pointAt({1, 0.5f}), Vec3(1, 0, 0));

  // Distances beyond the ends are held at the ends.
  p.build(kBent);
  EXPECT_EQ(p.pointAtDistance(-3.0f), kBent.front());
  EXPECT_EQ(p.pointAtDistance(p.length() + 3.0f), kBent.back());
}

TEST(SmoothPath, RebuildingReplacesTheOldCurve) {
  SmoothPath p;
  p.build(kBent);
  p.build(std::vector<Vec3>{{0, 0, 0}, {0, 2, 0}});
  EXPECT_EQ(p.points().size(), 2u);
  EXPECT_NEAR(p.length(), 2.0f, 1e-5f);
  EXPECT_EQ(p.pointAtDistance(2.0f), Vec3(0, 2, 0));
}

}  // namespace

// The smoothing of a drawn path: the Bezier curve of the points, sampled evenly.

#include "touch/curve_conroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "touch_fixture.h"

namespace swtest {
namespace {

using sw::Vec3;

// The Bezier curve in Bernstein form, in double precision: an independent reference.
Vec3 bernstein(const std::vector<Vec3>& p, double t) {
  // The degree is one less than the number of points. The list must not be empty, or this unsigned
  // subtraction wraps round.
  const size_t n = p.size() - 1;
  double x = 0, y = 0, z = 0, binomial = 1;
  for (size_t i = 0; i <= n; ++i) {
    // Each binomial coefficient comes from the one before, so no factorials are needed: for n = 3
    // the values run 1, 3, 3, 1.
    if (i > 0) binomial = binomial * double(n - i + 1) / double(i);
    // pow(0, 0) is 1, so at t = 0 the first point has the whole weight, and at t = 1 the last one
    // has.
    const double w = binomial * std::pow(t, double(i)) * std::pow(1 - t, double(n - i));
    x += w * p[i].x;
    y += w * p[i].y;
    z += w * p[i].z;
  }
  return {float(x), float(y), float(z)};
}

// One point at smoothness 2 still gives 1 x 2 samples, and a curve of a single point has nowhere
// else to go.
TEST(MakeSmoothCurve, OnePointGivesTwoCopiesOfIt) {
  const std::vector<Vec3> in{{1.5f, 2.0f, -3.0f}};
  const auto out = CurveConroller::MakeSmoothCurve(in, 2.0f);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], in[0]);
  EXPECT_EQ(out[1], in[0]);
}

// Two points at smoothness 2 give four samples, at t = 0, 1/3, 2/3 and 1. The ends must equal the
// input exactly; only the inner samples get a tolerance.
TEST(MakeSmoothCurve, TwoPointsGiveFourOnTheSegmentAtThirds) {
  const std::vector<Vec3> in{{0.0f, 0.0f, 0.0f}, {3.0f, 6.0f, -9.0f}};
  const auto out = CurveConroller::MakeSmoothCurve(in, 2.0f);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], in[0]);
  EXPECT_TRUE(near(out[1], {1.0f, 2.0f, -3.0f}, 1e-5f));
  EXPECT_TRUE(near(out[2], {2.0f, 4.0f, -6.0f}, 1e-5f));
  EXPECT_EQ(out[3], in[1]);
}

// Samples per point: at least 1, the nearest integer, halves to the even neighbour.
TEST(MakeSmoothCurve, SmoothnessRoundsHalvesToEven) {
  struct Case {
    float smoothness;
    size_t perPoint;
  };
  const Case cases[] = {{0.3f, 1},
                        {-4.0f, 1},
                        {1.0f, 1},
                        {1.4f, 1},
                        {1.5f, 2},
                        {2.5f, 2},
                        {2.6f, 3},
                        {3.5f, 4},
                        {4.5f, 4},
                        {5.0f, 5},
                        {std::numeric_limits<float>::quiet_NaN(), 1}};
  const std::vector<Vec3> in{{0, 0, 0}, {1, 2, 0}, {4, 0, 1}};
  for (const Case& c : cases) {
    const auto out = CurveConroller::MakeSmoothCurve(in, c.smoothness);
    // With three points, smoothness 2.5 gives 3 x 2 = 6 samples, where rounding halves up would
    // give 9. NaN falls back to one sample per point, as values below 1 do.
    EXPECT_EQ(out.size(), in.size() * c.perPoint) << "smoothness " << c.smoothness;
    EXPECT_EQ(out.front(), in.front()) << "smoothness " << c.smoothness;
    EXPECT_EQ(out.back(), in.back()) << "smoothness " << c.smoothness;
  }
}

// Every sample lies on the Bezier curve of the points at its evenly spaced parameter.
TEST(MakeSmoothCurve, SamplesLieOnTheBezierCurveOfThePoints) {
  // Three, four and seven points, so curves of degree 2, 3 and 6.
  const std::vector<std::vector<Vec3>> shapes{
      {{0, 0, 0}, {2, 4, 0}, {4, 0, 0}},
      {{-3, 0.5f, 10}, {0, 1, 14}, {5, 1.5f, 12}, {6, 2, 20}},
      {{0, 0.5f, 0}, {1, 0.5f, 3}, {-2, 1, 5}, {3, 1.5f, 7}, {4, 2, 2}, {8, 2.5f, 9}, {1, 3, 11}},
  };
  for (const auto& in : shapes) {
    const auto out = CurveConroller::MakeSmoothCurve(in, 2.0f);
    ASSERT_EQ(out.size(), 2 * in.size());
    for (size_t i = 0; i < out.size(); ++i) {
      // Dividing by one less than the count puts the last sample at t = 1: six samples fall at 0,
      // 0.2, 0.4, 0.6, 0.8 and 1.
      const double t = double(i) / double(out.size() - 1);
      EXPECT_TRUE(near(out[i], bernstein(in, t), 1e-4f)) << in.size() << " points, sample " << i;
    }
  }
}

TEST(MakeSmoothCurve, NoPointsGiveNothingAndOneWarning) {
  sw::Trace trace;
  // Records are kept in memory so that the warning can be counted below.
  trace.captureInMemory(true);
  sw::Log log(trace);
  log.setEcho(false);
  EXPECT_TRUE(CurveConroller::MakeSmoothCurve({}, 2.0f, &log).empty());
  int warnings = 0;
  for (const auto& r : trace.records())
    if (r.value("level", "") == "warning") ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace swtest

// The random source's draws and the world's angle conventions.

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace {

TEST(Random, IntegerRangeCoversEveryValueAndNeverTheUpperEnd) {
  sw::Random r(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(0, 7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(r.range(3, 3), 3);
  EXPECT_EQ(r.range(-2, -1), -2);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  // The extreme draws map to the ends themselves.
  EXPECT_EQ(sw::Random::mapToRange(0u, 0.1f, 3.01f), 0.1f);
  EXPECT_EQ(sw::Random::mapToRange(0xFFFFFFFFu, 0.1f, 3.01f), 3.01f);
  EXPECT_EQ(sw::Random::mapToRange(0xFFFFFFFFu, -4.35f, 5.0f), 5.0f);
  sw::Random r(7);
  for (int i = 0; i < 5000; ++i) {
    float v = r.range(0.0f, 3.01f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 3.01f);
  }
}

TEST(Random, SameSeedSameSequence) {
  sw::Random a(123), b(123), c(124);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.next();
    EXPECT_EQ(x, b.next());
    differs = differs || x != c.next();
  }
  EXPECT_TRUE(differs);
}

void expectNear(sw::Vec3 a, sw::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Angles, PositiveYawTurnsForwardToTheRightAndPositivePitchTiltsItDown) {
  expectNear(sw::eulerDegrees(0, 90, 0) * sw::kForward, {1, 0, 0});
  expectNear(sw::eulerDegrees(90, 0, 0) * sw::kForward, {0, -1, 0});
  expectNear(sw::eulerDegrees(0, 0, 90) * sw::kRight, {0, 1, 0});
}

TEST(Angles, AppliedZThenXThenY) {
  // z first: the right axis goes up; then x (about world x) leaves it; then y turns it.
  const sw::Quat q = sw::eulerDegrees(30, 80, 45);
  const sw::Quat expected =
      sw::eulerDegrees(0, 80, 0) * sw::eulerDegrees(30, 0, 0) * sw::eulerDegrees(0, 0, 45);
  expectNear(q * sw::kRight, expected * sw::kRight);
  expectNear(q * sw::kUp, expected * sw::kUp);
}

// A turn about y alone takes a shorter way; the result must be the three turns' product to the
// bit (zero signs included: angles read back from it go into traces).
TEST(Angles, AYawAloneIsTheThreeTurnsToTheBit) {
  for (float zero : {0.0f, -0.0f})
    for (float y = -720.0f; y <= 720.0f; y += 0.37f) {
      const sw::Vec3 r = glm::radians(sw::Vec3(zero, y, zero));
      const sw::Quat three =
          glm::normalize(glm::angleAxis(r.y, sw::kUp) * glm::angleAxis(r.x, sw::kRight) *
                         glm::angleAxis(r.z, sw::kForward));
      const sw::Quat q = sw::eulerDegrees(zero, y, zero);
      ASSERT_EQ(std::memcmp(&q, &three, sizeof q), 0) << y;
    }
}

TEST(Angles, RoundTripThroughThreeAngles) {
  const sw::Vec3 cases[] = {
      {1.22f, 80, 0}, {30, 0, 0}, {1.22f, 280, 0}, {10, 20, 30}, {350, 200, 5}};
  for (auto c : cases) {
    const sw::Vec3 back = sw::toEulerDegrees(sw::eulerDegrees(c));
    expectNear(sw::eulerDegrees(back) * sw::kForward, sw::eulerDegrees(c) * sw::kForward);
    expectNear(sw::eulerDegrees(back) * sw::kUp, sw::eulerDegrees(c) * sw::kUp);
    expectNear(back, c);
  }
}

}  // namespace

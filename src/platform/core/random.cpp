/*
 * Steps a 64-bit state once per draw and derives the integer and float ranges from next(), so the
 * seed and the order of calls fix every result.
 */
#include "random.h"

#include <algorithm>

namespace sw {

// PCG32 (O'Neill): small state, good statistics, the same numbers everywhere.
static constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
static constexpr std::uint64_t kIncrement = 1442695040888963407ull;

void Random::setSeed(std::uint32_t seed) {
  state_ = 0;
  next();
  state_ += seed;
  next();
}

std::uint32_t Random::next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
  const auto rot = std::uint32_t(old >> 59u);
  // When rot is 0, the mask makes the left shift 0 instead of an undefined 32.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  const auto span = std::uint64_t(std::int64_t(b) - std::int64_t(a));
  // Scales the draw to below span: for range(3, 7), a draw of 2147483648 gives 2, so 5.
  return int(std::int64_t(a) + std::int64_t((std::uint64_t(next()) * span) >> 32));
}

float Random::range(float a, float b) {
  return mapToRange(next(), a, b);
}

float Random::mapToRange(std::uint32_t bits, float a, float b) {
  // Dividing by the largest draw (not 2^32) makes both ends reachable.
  const double u = double(bits) / 4294967295.0;
  const float v = float(double(a) + (double(b) - double(a)) * u);
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

}  // namespace sw

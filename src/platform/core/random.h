#pragma once
// The one random source of the game. Seedable, and the same sequence on every platform
// (the draws do not go through the standard library's distributions, which are not portable).

#include <cstdint>

namespace sw {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) { setSeed(seed); }
  void setSeed(std::uint32_t seed);

  // Uniform integer in [a, b): a, a+1, ..., b-1. Returns a when b <= a.
  int range(int a, int b);
  // Uniform float in [a, b], both ends possible.
  float range(float a, float b);
  // Raw 32 bits.
  std::uint32_t next();
  // How a draw of 32 bits becomes a float in [a, b]: 0 gives a, the largest draw gives b.
  static float mapToRange(std::uint32_t bits, float a, float b);

 private:
  std::uint64_t state_ = 0;
};

}  // namespace sw

#pragma once
// Deterministic random numbers for the build-time generators. Our own arithmetic, not the
// standard distributions, so the generated assets are identical on every compiler.

#include <cstdint>

namespace sw::synth {

class Rng {
 public:
  // Same seed, same sequence, everywhere.
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  // Raw 64 bits (splitmix64).
  std::uint64_t next();
  // Uniform in [0, 1).
  double uniform();
  // Uniform in [-1, 1).
  double bipolar() { return uniform() * 2.0 - 1.0; }
  // Uniform in [a, b).
  double range(double a, double b) { return a + (b - a) * uniform(); }
  // Uniform integer in [0, n); 0 when n is 0.
  std::uint32_t below(std::uint32_t n);

 private:
  std::uint64_t state_;
};

}  // namespace sw::synth

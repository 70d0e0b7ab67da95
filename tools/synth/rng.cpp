/*
 * Advances a 64-bit state by a fixed odd step and scrambles a copy; uniform() and below() each
 * consume one such step, except below(0), which consumes none.
 */
#include "rng.h"

namespace sw::synth {

std::uint64_t Rng::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::uniform() {
  // 53 random bits fill a double's mantissa exactly.
  return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

std::uint32_t Rng::below(std::uint32_t n) {
  if (n == 0) return 0;
  return static_cast<std::uint32_t>((next() >> 32) % n);
}

}  // namespace sw::synth

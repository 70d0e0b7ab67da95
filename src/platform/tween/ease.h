#pragma once
// Penner's easing equations: map a tween's elapsed fraction to its progress.

#include <cstddef>

namespace sw {

// Every ease starts at exactly 0 and ends at exactly 1; Back and Elastic leave [0, 1] between.
// clang-format off
enum class Ease {
  Linear,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  QuartIn, QuartOut, QuartInOut,
  QuintIn, QuintOut, QuintInOut,
  SineIn, SineOut, SineInOut,
  ExpoIn, ExpoOut, ExpoInOut,
  CircIn, CircOut, CircInOut,
  BackIn, BackOut, BackInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
};
// clang-format on

// Number of eases; they are numbered 0 .. kEaseCount - 1 in the order above.
inline constexpr std::size_t kEaseCount = std::size_t(Ease::BounceInOut) + 1;

// Progress at elapsed fraction `t`; t is clamped to [0, 1].
float ease(Ease e, float t);

}  // namespace sw

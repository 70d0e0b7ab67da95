#pragma once
// The game's colours, for code: the scenes, the looks and the house advertisements. The art's
// copy is assets/colours.cmake (same names, as #RRGGBB); a test checks that the two agree.

#include "platform/core/math.h"

namespace sw::palette {

inline constexpr Vec4 kNavy{0.043f, 0.122f, 0.227f, 1.0f};
inline constexpr Vec4 kNavyLight{0.086f, 0.2f, 0.361f, 1.0f};
inline constexpr Vec4 kVolt{0.784f, 0.953f, 0.114f, 1.0f};
inline constexpr Vec4 kFlame{1.0f, 0.353f, 0.122f, 1.0f};

// A colour of the palette at another opacity.
constexpr Vec4 withAlpha(Vec4 colour, float alpha) {
  return {colour.x, colour.y, colour.z, alpha};
}

}  // namespace sw::palette

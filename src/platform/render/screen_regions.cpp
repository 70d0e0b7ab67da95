/*
 * Projects the eight corners of a box to the screen and returns the padded rectangle round them
 * with their depth range. The matrix and size set by begin serve each project call until the next
 * begin.
 */
#include "screen_regions.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {
// Pixels added round each rectangle: rasterisation may round a covered pixel outwards.
constexpr int kPad = 2;
}  // namespace

void ScreenRegions::begin(const Mat4& viewProj, int width, int height) {
  viewProj_ = viewProj;
  width_ = width;
  height_ = height;
}

// On false, rect is untouched and the depths cover only the corners reached, so the caller must
// supply its own.
bool ScreenRegions::project(const Mat4& world, Vec3 lo, Vec3 hi, PixelRect& rect, float& nearDepth,
                            float& farDepth) const {
  const Mat4 toClip = viewProj_ * world;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  nearDepth = 1e30f;
  farDepth = -1e30f;
  for (int i = 0; i < 8; ++i) {
    const Vec4 clip =
        toClip * Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
    // At or behind the eye the projection folds over.
    if (clip.w <= 1e-4f) return false;
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * float(width_);
    const float y = (clip.y / clip.w * 0.5f + 0.5f) * float(height_);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    nearDepth = std::min(nearDepth, clip.w);
    farDepth = std::max(farDepth, clip.w);
  }
  // Clamped as floats, since a corner near the eye can land beyond the range of int. A box wholly
  // off one side comes out empty: on a width of 800, 900 to 950 becomes 800 to 800.
  const auto clampX = [&](float v) { return int(std::clamp(v, 0.0f, float(width_))); };
  const auto clampY = [&](float v) { return int(std::clamp(v, 0.0f, float(height_))); };
  rect = {clampX(std::floor(minX) - kPad), clampY(std::floor(minY) - kPad),
          clampX(std::ceil(maxX) + kPad), clampY(std::ceil(maxY) + kPad)};
  return true;
}

}  // namespace sw

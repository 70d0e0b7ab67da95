#pragma once
// Where on the screen, and at what view depths, things may show: each box is projected and
// its screen rectangle padded.

#include "platform/core/math.h"

namespace sw {

// Pixels from the bottom-left, the high ends excluded.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Overlaps or touches the other.
  bool meets(const PixelRect& o) const {
    return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
  }
  bool operator==(const PixelRect&) const = default;
};

class ScreenRegions {
 public:
  // Starts again for a screen of this size seen through `viewProj`.
  void begin(const Mat4& viewProj, int width, int height);
  // The padded screen rectangle of a box and the nearest and farthest view depths of its
  // corners; false when it reaches behind the eye.
  bool project(const Mat4& world, Vec3 boxMin, Vec3 boxMax, PixelRect& rect, float& nearDepth,
               float& farDepth) const;

 private:
  Mat4 viewProj_{1.0f};
  int width_ = 0, height_ = 0;
};

}  // namespace sw

#include "sky_rows.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// What is left of the clip-space segment a-b where `distance` is not negative; false when none.
template <class Distance>
bool clip(Vec4& a, Vec4& b, Distance distance) {
  const float da = distance(a), db = distance(b);
  if (da < 0 && db < 0) return false;
  const Vec4 cut = a + (b - a) * (da / (da - db));
  if (da < 0) a = cut;
  if (db < 0) b = cut;
  return true;
}

}  // namespace

int lowestSkyRow(const Mat4& viewProj, Vec3 eye, const SkyWalls& walls, int height) {
  const Vec2 plan(eye.x, eye.z);
  const bool open = glm::all(glm::greaterThan(plan, walls.openMin)) &&
                    glm::all(glm::lessThan(plan, walls.openMax)) && eye.y > walls.min.y &&
                    eye.y < walls.max.y;
  if (!open || height <= 0) return 0;
  // The rows under the top's edges hold no point of them, so they are all on one side of the
  // edges: the side the bottom of the screen is on, drawn when it looks down (at the floor or a
  // side below the eye, and so below the top).
  const Vec4 bottom = glm::inverse(viewProj) * Vec4(0.0f, -1.0f, 1.0f, 1.0f);
  if (bottom.w == 0 || bottom.y / bottom.w >= eye.y) return 0;
  const Vec3 &lo = walls.min, &hi = walls.max;
  const Vec3 corners[4] = {
      {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  // Clip w is the view depth: the edges' parts in front of the eye and between the screen's
  // sides, whatever the near plane leaves out (a straight edge's lowest point on the screen
  // is one of its ends).
  constexpr float kAhead = 1e-4f;
  float lowest = 2.0f;  // above the screen: no edge in sight
  for (int i = 0; i < 4; ++i) {
    Vec4 a = viewProj * Vec4(corners[i], 1.0f), b = viewProj * Vec4(corners[(i + 1) % 4], 1.0f);
    if (!clip(a, b, [](Vec4 p) { return p.w - kAhead; }) ||
        !clip(a, b, [](Vec4 p) { return p.w + p.x; }) ||
        !clip(a, b, [](Vec4 p) { return p.w - p.x; }))
      continue;
    lowest = std::min({lowest, a.y / a.w, b.y / b.w});
  }
  // Two rows to spare for the rasteriser's rounding against this projection.
  const int row = int(std::floor((lowest + 1.0f) * 0.5f * float(height))) - 2;
  return std::clamp(row, 0, height);
}

}  // namespace sw

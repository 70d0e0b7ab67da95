/*
 * Keeps a line's world points and expands them into camera-facing triangles on request. Attaching
 * the component offers it to the Renderer module, if there is one; detaching or destroying it
 * takes it out again. appendRibbon changes nothing in the line, so it can be called for several
 * eye positions.
 */
#include "line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "renderer.h"

namespace sw {

// renderer_ and active_ fall back to their defaults, so the clone stays hidden until it is
// attached itself.
LineRenderer::LineRenderer(const LineRenderer& o)
    : ComponentOf<LineRenderer>(o), LineRendererSettings(o), points_(o.points_) {}

LineRenderer::~LineRenderer() {
  if (renderer_) renderer_->remove(*this);
}

void LineRenderer::attached() {
  active_ = object().activeInHierarchy();
  if (Renderer* r = runtime().findModule<Renderer>()) r->add(*this);
}

void LineRenderer::detached() {
  if (renderer_) renderer_->remove(*this);
}

void LineRenderer::setPositionCount(int count) {
  points_.resize(size_t(std::max(count, 0)), Vec3(0.0f));
}

void LineRenderer::setPosition(int index, Vec3 world) {
  if (index >= 0 && size_t(index) < points_.size()) points_[size_t(index)] = world;
}

Vec3 LineRenderer::position(int index) const {
  return index >= 0 && size_t(index) < points_.size() ? points_[size_t(index)] : Vec3(0.0f);
}

void LineRenderer::setPositions(std::span<const Vec3> world) {
  points_.assign(world.begin(), world.end());
}

void LineRenderer::appendRibbon(Vec3 eye, std::vector<LineVertex>& out) const {
  const size_t n = points_.size();
  // Also keeps n - 1 below from being 0 as a divisor.
  if (n < 2) return;
  float total = 0;
  for (size_t i = 1; i < n; ++i) total += glm::length(points_[i] - points_[i - 1]);

  Vec3 lastTangent{0.0f, 0.0f, 1.0f};
  Vec3 lastSide{1.0f, 0.0f, 0.0f};
  float along = 0;
  LineVertex prevLeft{}, prevRight{};
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) along += glm::length(points_[i] - points_[i - 1]);
    // Colour and width follow the length; a line of coincident points by index.
    const float t = total > 0 ? along / total : float(i) / float(n - 1);
    const Vec3 p = points_[i];
    // From the previous point to the next, so a corner gets the direction between its two
    // segments: (0,0,0), (1,0,0), (1,0,1) gives (1,0,1) in the middle. The ends use their only
    // segment.
    Vec3 tangent = points_[std::min(i + 1, n - 1)] - points_[i > 0 ? i - 1 : 0];
    const float tl = glm::length(tangent);
    tangent = tl > 1e-6f ? tangent / tl : lastTangent;
    lastTangent = tangent;
    Vec3 side = glm::cross(tangent, eye - p);
    const float sl = glm::length(side);
    // Seen end-on, keep the previous side so the ribbon does not flip.
    side = sl > 1e-6f ? side / sl : lastSide;
    lastSide = side;
    const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
    const Vec4 color = startColor + (endColor - startColor) * t;
    const LineVertex left{p - side * half, color}, right{p + side * half, color};
    // Both segments at a point share its left and right corners, so the ribbon has no gaps; n
    // points give 6(n - 1) vertices.
    if (i > 0) out.insert(out.end(), {prevLeft, prevRight, left, left, prevRight, right});
    prevLeft = left;
    prevRight = right;
  }
}

}  // namespace sw

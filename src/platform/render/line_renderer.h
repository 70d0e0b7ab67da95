#pragma once
// A polyline through world points, drawn as a flat ribbon that faces the camera. Colour and
// width go from their start values at the first point to their end values at the last, along
// the line's length. A line with fewer than two points shows nothing.

#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

class Renderer;

// One corner of the ribbon the renderer draws.
struct LineVertex {
  Vec3 position;
  Vec4 color;
};

// A line's settings, copied whole to a clone.
struct LineRendererSettings {
  Vec4 startColor{1.0f};    // at the first point
  Vec4 endColor{1.0f};      // at the last point
  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;
  bool enabled = true;  // false hides the line and keeps its points

  bool operator==(const LineRendererSettings&) const = default;
};

class LineRenderer : public ComponentOf<LineRenderer>, public LineRendererSettings {
 public:
  LineRenderer() = default;
  // A copy for a clone: settings and points, not the registration.
  LineRenderer(const LineRenderer& o);
  ~LineRenderer() override;

  // Sets both colours / both widths.
  void setColors(Vec4 start, Vec4 end) {
    startColor = start;
    endColor = end;
  }
  void setWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  // Number of points; new points start at the origin. Negative counts read as 0.
  int positionCount() const { return int(points_.size()); }
  void setPositionCount(int count);
  // Point i in world space; an index out of range is ignored (set) or reads the origin (get).
  void setPosition(int index, Vec3 world);
  Vec3 position(int index) const;
  // Replaces every point.
  void setPositions(std::span<const Vec3> world);
  std::span<const Vec3> positions() const { return points_; }

  // Appends the ribbon seen from `eye` to `out` as triangles (six vertices per segment).
  void appendRibbon(Vec3 eye, std::vector<LineVertex>& out) const;

 protected:
  void attached() override;
  void detached() override;
  void activeChanged(bool active) override { active_ = active; }

 private:
  friend class Renderer;
  bool shown() const { return renderer_ && active_ && enabled && points_.size() >= 2; }
  std::vector<Vec3> points_;
  Renderer* renderer_ = nullptr;
  bool active_ = false;
};

}  // namespace sw

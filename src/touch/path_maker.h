#pragma once
// Draws a path with the finger (inside the editor, the mouse) and sends this object along
// its smoothed curve.
//
// Each frame the pointer's ray from the main camera finds the surface under it. A drag places
// a marker at each point it passes, up to 100, at heights rising by 0.5 per point; lifting
// the finger removes the markers and forgets the points. doMovement, called during a drag,
// smooths the points into a Bezier curve, draws it as a yellow-to-red line, moves the object
// along it in one second, removes the markers and hides the line 1.5 seconds later.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/main_camera_ref.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace sw {
class Camera;
class LineRenderer;
}  // namespace sw

class PathMaker : public sw::BehaviourOf<PathMaker> {
 public:
  // Points (and markers) a drag collects at most.
  static constexpr int kMaxPoints = 100;

  PathMaker();

  // World positions of the current drag's markers, in placing order: the curve's control
  // points. The end of a touch empties it.
  std::vector<sw::Vec3> PointsList;
  // The last curve doMovement made.
  std::vector<sw::Vec3> points;
  // Gets the positions of trans[0], trans[1] and trans[2] at creation, in entries 0, 3 and 4;
  // nothing reads it.
  std::vector<sw::Vec3> pointsForCurve;
  // Objects whose positions are copied into pointsForCurve at creation.
  std::vector<sw::ObjectRef> trans;
  // The line the curve is drawn on; it must live as long as this behaviour (the scene puts it
  // on this object or on one it never destroys).
  sw::LineRenderer* lineRenderer = nullptr;
  // Colours of the line's start and end.
  sw::Vec4 c1{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  sw::Vec4 c2{1.0f, 0.0f, 0.0f, 1.0f};
  // The marker cloned at each point.
  sw::ObjectRef objectPathMarker;

  // --- steps and operations, all overridable ------------------------------------------------
  // Hides the line and fills pointsForCurve.
  void start() override;
  // The last curve made by doMovement (the list itself).
  virtual std::vector<sw::Vec3>& getPoints() { return points; }
  // The input dispatch: the pointer's ray, then the mouse (editor) or the first touch.
  void update() override;
  // A drag starts at `pointCurrent`: the point lists restart and its first point is placed.
  virtual void OnTouchBegin(sw::Vec3 pointCurrent);
  // The drag passes `pointCurrent`: one more point, or the end of collecting after 100.
  virtual void OnTouchMove(sw::Vec3 pointCurrent);
  // The finger lifts: the points are forgotten and every marker is destroyed.
  virtual void OnTouchEnd(sw::Vec3 pointCurrent);
  // Places one point (and its marker) of the drag at `pointStore`, at the next stepped height.
  virtual void AddSplinePoint(sw::Vec3 pointStore);
  // Smooths the drag's points, draws them, moves the object along them in 1 s, removes the
  // markers and hides the line 1.5 s later. `timeFac` is not used. Needs at least one point:
  // with none it writes one warning and changes nothing.
  virtual void doMovement(float timeFac);
  // The fixed-step reset of countMove.
  void fixedUpdate() override;
  // Hides the line.
  virtual void RemoveTrail();

  std::span<const sw::Method> methods() const override;

 private:
  friend class PathMakerProbe;
  // Destroys the marker in one slot; a failure is written to the error log.
  void destroyMarker(int slot);

  bool dragging = false;
  bool moving = false;
  int countDrag = 0;
  int countMove = 0;
  // Where the pointer's ray last met the scene.
  sw::Vec3 mousePoint{0.0f};
  // x, stepped height and z of each point of the drag, by index.
  std::vector<float> posStoreX;
  std::vector<float> posStoreY;
  std::vector<float> posStoreZ;
  // Height of the last point placed.
  float posYFac = 0.0f;
  // The marker of each point, by index; overwritten, never cleared.
  std::array<sw::ObjectRef, kMaxPoints> arrayPathMarker;

  sw::MainCameraRef camera_;
};

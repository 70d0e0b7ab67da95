/*
 * Records a drag over the scene as a list of points with rising heights, and on request flies the
 * object along a smooth curve shaped by them. Each update reduces the mouse or the first touch to
 * one phase, casts a ray from the camera and hands the hit to OnTouchBegin, OnTouchMove or
 * OnTouchEnd. Beginning and moving store points and markers through AddSplinePoint. Ending empties
 * PointsList, so doMovement has to be called before that, while posStoreX and posStoreZ keep their
 * values until the next drag begins.
 */
#include "touch/path_maker.h"

#include "platform/core/camera.h"
#include "platform/core/float_chars.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/line_renderer.h"
#include "platform/tween/tweens.h"
#include "touch/curve_conroller.h"

namespace {

// Writing at index i extends the list to at least i + 1 entries.
void storeAt(std::vector<float>& list, int i, float value) {
  // Existing entries stay and a gap is filled with zeros: storing at index 4 in a list of 2 makes
  // entries 2 and 3 zero.
  if (list.size() <= size_t(i)) list.resize(size_t(i) + 1, 0.0f);
  list[size_t(i)] = value;
}

// The entries joined by ",", each in the shortest form that reads back as the same float.
void appendJoined(std::string& out, const std::vector<float>& values) {
  char buffer[32];
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    const auto written = sw::floatToChars(buffer, buffer + sizeof buffer, values[i]);
    out.append(buffer, written.ptr);
  }
}

}  // namespace

PathMaker::PathMaker() {
  // A drag holds at most 100 points: room for them up front, so a drag allocates only markers.
  posStoreX.reserve(kMaxPoints);
  posStoreY.reserve(kMaxPoints);
  posStoreZ.reserve(kMaxPoints);
  PointsList.reserve(kMaxPoints);
}

std::span<const sw::Method> PathMaker::methods() const {
  static const sw::Method table[] = {SW_METHOD(PathMaker, RemoveTrail)};
  return table;
}

void PathMaker::start() {
  dragging = false;
  // The three copies need five entries; a shorter list grows rather than being written past.
  if (pointsForCurve.size() < 5) pointsForCurve.resize(5, sw::Vec3(0.0f));
  // The three trans entries go to slots 0, 3 and 4. Slots 1 and 2 keep what they held, and an
  // empty reference leaves its slot alone.
  const size_t slots[] = {0, 3, 4};
  for (size_t i = 0; i < 3 && i < trans.size(); ++i)
    if (const sw::SceneObject* t = trans[i].get()) pointsForCurve[slots[i]] = t->position();
  if (lineRenderer) lineRenderer->setPositionCount(0);
  if (!objectPathMarker)
    log().warning("PathMaker on '" + object().name() +
                  "' has no marker template: paths are drawn without markers");
}

void PathMaker::update() {
  const sw::Input* input = runtime().findModule<sw::Input>();
  sw::PhysicsWorld* physics = runtime().findModule<sw::PhysicsWorld>();
  if (!input || !physics) return;
  enum class Handler { None, Begin, Move, End };
  Handler handler = Handler::None;
  if (runtime().platform().editor) {
    // The press is tested before the hold, so a frame that reports both begins a new drag instead
    // of extending the old one.
    if (input->mouseButtonDown(0))
      handler = Handler::Begin;
    else if (input->mouseButton(0))
      handler = Handler::Move;
    else if (input->mouseButtonUp(0))
      handler = Handler::End;
  } else if (input->touchCount() > 0) {
    switch (input->touch(0).phase) {
      case sw::TouchPhase::Began:
        handler = Handler::Begin;
        break;
      case sw::TouchPhase::Moved:
        handler = Handler::Move;
        break;
      case sw::TouchPhase::Ended:
        handler = Handler::End;
        break;
      case sw::TouchPhase::Cancelled:
        // The system took the finger away: the drag ends as a lift would, wherever the finger
        // was, so no markers or points are left behind.
        OnTouchEnd(mousePoint);
        return;
      case sw::TouchPhase::Stationary:
        break;
    }
  }
  // No handler would run: the frame needs no ray.
  if (handler == Handler::None) return;
  const sw::Camera* camera = camera_.get(scene());
  if (!camera) return;
  const auto hit = physics->raycastFromCamera(*camera, sw::Vec2(input->mousePosition()));
  if (!hit) return;
  // Kept in a member because a cancelled touch ends the drag without casting a ray of its own.
  mousePoint = hit->point;
  switch (handler) {
    case Handler::Begin:
      OnTouchBegin(mousePoint);
      break;
    case Handler::Move:
      OnTouchMove(mousePoint);
      break;
    case Handler::End:
      OnTouchEnd(mousePoint);
      break;
    case Handler::None:
      break;
  }
}

void PathMaker::OnTouchBegin(sw::Vec3 pointCurrent) {
  // Has to be zero before AddSplinePoint runs, which uses it as the index to write.
  countDrag = 0;
  posStoreX.clear();
  posStoreY.clear();
  posStoreZ.clear();
  AddSplinePoint(pointCurrent);
  // Reset after the first point has used it: if it was 0 before, the first two points both get
  // height 0.5 and the third gets 1.0.
  posYFac = 0.0f;
  moving = false;
  dragging = true;
}

void PathMaker::OnTouchMove(sw::Vec3 pointCurrent) {
  // OnTouchBegin has already taken one place, so with a limit of 100 at most 99 moves add a point.
  // The next move stops the recording and raises moving.
  if (dragging && countDrag < kMaxPoints) {
    log().debug("countDrag " + std::to_string(countDrag));
    AddSplinePoint(pointCurrent);
  } else {
    dragging = false;
    moving = true;
  }
}

void PathMaker::OnTouchEnd(sw::Vec3 /*pointCurrent*/) {
  dragging = false;
  moving = true;
  posYFac = 0.0f;
  PointsList.clear();
  // Visits every slot whatever countDrag says, since destroyMarker passes over the empty ones.
  for (int slot = 0; slot < kMaxPoints; ++slot) destroyMarker(slot);
}

void PathMaker::AddSplinePoint(sw::Vec3 pointStore) {
  const int i = countDrag;
  storeAt(posStoreX, i, pointStore.x);
  // The hit's own height is dropped: the stored height climbs by 0.5 with each call, however the
  // surface lies.
  posYFac += 0.5f;
  storeAt(posStoreY, i, posYFac);
  storeAt(posStoreZ, i, pointStore.z);
  const sw::Vec3 at(pointStore.x, posYFac, pointStore.z);
  const sw::SceneObject* marker = objectPathMarker.get();
  if (marker) {
    sw::SceneObject& clone = scene().clone(*marker, at, object().rotation());
    // The begin and move steps keep i below the limit; the check protects the array if a call
    // comes by another way.
    if (i < kMaxPoints) arrayPathMarker[size_t(i)] = &clone;
    PointsList.push_back(clone.position());
  } else {
    PointsList.push_back(at);
  }
  ++countDrag;
}

void PathMaker::doMovement(float /*timeFac*/) {
  if (PointsList.empty()) {
    log().warning("doMovement on '" + object().name() +
                  "' has no points: call it during a drag, before the touch ends");
    return;
  }
  // Replaces the first drawn point, so the curve leaves from where the object stands now.
  PointsList[0] = object().position();
  // Smoothness 2 gives two samples per point: 10 points become a curve of 20 samples.
  points = CurveConroller::MakeSmoothCurve(PointsList, 2.0f, &log());
  if (lineRenderer) {
    lineRenderer->setColors(c1, c2);
    lineRenderer->setWidth(0.5f, 0.5f);
    lineRenderer->setPositions(points);
  }
  // The list cannot be empty here, because the early return above guarantees at least one point
  // and so two samples.
  points[0] = object().position();
  if (auto* tweens = runtime().findModule<sw::Tweens>())
    tweens->moveAlongPath(object(), points, {.time = 1.0f, .ease = sw::Ease::Linear});
  for (int slot = 0; slot < kMaxPoints; ++slot) {
    destroyMarker(slot);
    ++countMove;
    // countMove rises for each slot, filled or not. Starting from 0 with 30 stored points, moving
    // drops on the 30th pass, and the next fixedUpdate sets countMove back to 0.
    if (countMove >= int(posStoreX.size())) moving = false;
  }
  const sw::Input* input = runtime().findModule<sw::Input>();
  if (input && input->keyDown('r')) {
    std::string line = "posStoreX ";
    appendJoined(line, posStoreX);
    line += " : posStoreZ ";
    appendJoined(line, posStoreZ);
    log().debug(line);
  }
  // Leaves the line up for half a second beyond the one-second flight. RemoveTrail is listed in
  // methods() so that it can be called by name.
  invoke("RemoveTrail", 1.5f);
}

void PathMaker::fixedUpdate() {
  if (!moving) countMove = 0;
}

void PathMaker::RemoveTrail() {
  if (lineRenderer) lineRenderer->setPositionCount(0);
}

void PathMaker::destroyMarker(int slot) {
  sw::SceneObject* marker = arrayPathMarker[size_t(slot)].get();
  // An empty slot, or a marker already gone: nothing to destroy.
  if (!marker) return;
  if (!marker->isLive()) {
    log().error("Cannot destroy '" + marker->name() + "' in path marker slot " +
                std::to_string(slot) + ": it is not an object of the running scene");
    return;
  }
  scene().destroy(*marker);
}

#pragma once
// A perspective camera component. The view is left-handed: the camera looks along its
// object's +z, with +x to the right of the picture and +y up.

#include "component.h"
#include "math.h"

namespace sw {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public ComponentOf<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  // A shift lens: moves the picture's centre across the view without turning the camera, in
  // half-widths (x, right) and half-heights (y, up) of the picture. y = -0.5 shows half a
  // half-height more below the view's centre line and as much less above it.
  Vec2 lensShift{0.0f, 0.0f};
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Vec4 clearColor{0.45f, 0.65f, 0.9f, 1.0f};
  // Lower depths render first; the highest active camera is the main one.
  int depth = 0;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  // Through a screen point in pixels, origin bottom-left, y up.
  Ray screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
  // World point to screen pixels (origin bottom-left) and depth; z < 0 when behind.
  Vec3 worldToScreenPoint(Vec3 world, Vec2 screenSize) const;
};

class Scene;
class SceneObject;

// The rule of the camera the scene is seen through, for whoever walks the cameras itself (the
// renderer keeps a list): offered in scene order, the camera of highest depth on an object that
// is in the running scene and active wins, the first of equal depths.
class MainCameraPick {
 public:
  void offer(const SceneObject& object, Camera& camera);
  // Null when no camera offered qualifies.
  Camera* camera() const { return best_; }

 private:
  Camera* best_ = nullptr;
};

// The camera the scene is seen through, by that rule; null when there is none.
Camera* findMainCamera(const Scene& scene);

}  // namespace sw

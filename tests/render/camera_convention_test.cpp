// The left-handed view: +x is on the right of the picture, +y up, and the camera looks along
// its object's +z; rays through the screen go where the picture shows.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace {

using sw::Vec2;
using sw::Vec3;

class CameraConventions : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.log().setEcho(false);
    rt.registerScene("s", [this](sw::Scene& s) {
      auto& o = s.create("Camera");
      o.setPosition({0, 2, -6});
      camera = &o.add<sw::Camera>();
    });
    rt.loadScene("s");
    rt.frame(0.0f);
  }
  sw::Runtime rt;
  sw::Camera* camera = nullptr;
  const Vec2 size{160, 100};
};

TEST_F(CameraConventions, RightIsPlusXAndUpIsPlusY) {
  const Vec3 centre = camera->worldToScreenPoint({0, 2, 4}, size);
  EXPECT_NEAR(centre.x, 80, 1e-3);
  EXPECT_NEAR(centre.y, 50, 1e-3);
  EXPECT_GT(camera->worldToScreenPoint({1, 2, 4}, size).x, 80);
  EXPECT_GT(camera->worldToScreenPoint({0, 3, 4}, size).y, 50);
  EXPECT_GT(camera->worldToScreenPoint({0, 2, 4}, size).z, 0);
  EXPECT_LT(camera->worldToScreenPoint({0, 2, -10}, size).z, 0) << "behind the camera";
}

TEST_F(CameraConventions, TurningRightByAPositiveYawFacesPlusX) {
  camera->object().setRotation(sw::eulerDegrees(0, 90, 0));
  const Vec3 p = camera->worldToScreenPoint({10, 2, -6}, size);
  EXPECT_NEAR(p.x, 80, 1e-2);
  EXPECT_GT(p.z, 0);
  // Now +z (the goal) is on the left.
  EXPECT_LT(camera->worldToScreenPoint({10, 2, -4}, size).x, 80);
}

TEST_F(CameraConventions, RaysThroughTheScreenGoWhereThePictureShows) {
  camera->object().setRotation(sw::eulerDegrees(15, 30, 0));
  const sw::Ray centre = camera->screenPointToRay(size * 0.5f, size);
  const Vec3 forward = camera->object().rotation() * sw::kForward;
  EXPECT_NEAR(glm::dot(centre.direction, forward), 1.0f, 1e-5f);
  // A point along any ray projects back onto the pixel the ray went through.
  for (Vec2 px : {Vec2(10, 90), Vec2(150, 5), Vec2(80, 20)}) {
    const sw::Ray r = camera->screenPointToRay(px, size);
    const Vec3 back = camera->worldToScreenPoint(r.origin + r.direction * 7.0f, size);
    EXPECT_NEAR(back.x, px.x, 1e-2);
    EXPECT_NEAR(back.y, px.y, 1e-2);
  }
}

TEST_F(CameraConventions, AShiftLensMovesThePictureWithoutTurningTheCamera) {
  const float t = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float aspect = size.x / size.y;
  struct Case {
    Vec2 shift;
    Vec2 straightAhead;  // where the view's centre line lands, in pixels
  };
  const Case cases[] = {{{0.0f, 0.0f}, {80, 50}},
                        {{0.0f, -0.5f}, {80, 75}},
                        {{0.0f, 0.5f}, {80, 25}},
                        {{0.25f, 0.0f}, {60, 50}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shift " << c.shift.x << ", " << c.shift.y);
    camera->lensShift = c.shift;
    const Vec3 ahead = camera->worldToScreenPoint({0, 2, 4}, size);
    EXPECT_NEAR(ahead.x, c.straightAhead.x, 1e-2);
    EXPECT_NEAR(ahead.y, c.straightAhead.y, 1e-2);
    // The lowest row looks (1 - y) half-heights down, the top row (1 + y) up.
    const float d = 10.0f;  // the camera stands 10 m behind z = 4
    const Vec3 low = camera->worldToScreenPoint({0, 2 - d * t * (1 - c.shift.y), 4}, size);
    const Vec3 high = camera->worldToScreenPoint({0, 2 + d * t * (1 + c.shift.y), 4}, size);
    EXPECT_NEAR(low.y, 0, 1e-2);
    EXPECT_NEAR(high.y, size.y, 1e-2);
    const Vec3 right = camera->worldToScreenPoint({d * t * aspect * (1 + c.shift.x), 2, 4}, size);
    EXPECT_NEAR(right.x, size.x, 1e-2);
    for (Vec2 px : {Vec2(10, 90), Vec2(150, 5)}) {
      const sw::Ray r = camera->screenPointToRay(px, size);
      const Vec3 back = camera->worldToScreenPoint(r.origin + r.direction * 7.0f, size);
      EXPECT_NEAR(back.x, px.x, 1e-2);
      EXPECT_NEAR(back.y, px.y, 1e-2);
    }
  }
}

}  // namespace

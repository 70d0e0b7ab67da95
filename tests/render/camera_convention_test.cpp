// The left-handed view: +x is on the right of the picture, +y up, and the camera looks along
// its object's +z; rays through the screen go where the picture shows.
#include <gtest/gtest.h>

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

}  // namespace

#include "platform/tween/path_follower.h"

#include <gtest/gtest.h>

#include <vector>

#include "tween_fixture.h"

namespace {

using sw::Ease;
using sw::PathFollower;
using sw::SmoothPath;
using sw::Vec3;
using swtest::near;
using swtest::sameRotation;

const std::vector<Vec3> kFlight = {{0, 5, 0}, {10, 6, 0}, {12, 4, 10}, {0, 3, 14}};
const std::vector<Vec3> kLooks = {{0, 0, 20}, {5, 0, 20}, {5, 0, 30}, {0, 0, 40}};
constexpr int kSecond = 16;

class Follower : public swtest::TweenFixture {
 protected:
  // Loads a scene whose "Camera" flies `points` in four seconds; `setup` adjusts the follower.
  void loadFlight(std::function<void(PathFollower&)> setup = {}) {
    load([setup](sw::Scene& s) {
      auto& f = s.create("Camera").add<PathFollower>();
      f.points = kFlight;
      f.lookAt = kLooks;
      f.duration = 4.0f;
      f.ease = Ease::Linear;
      if (setup) setup(f);
    });
    curve.build(kFlight);
    looks.build(kLooks, SmoothPath::Repeats::Keep);
  }
  sw::SceneObject& camera() { return *rt.scene()->find("Camera"); }
  PathFollower& follower() { return *camera().get<PathFollower>(); }
  // Where the camera should be, and look, after `seconds` of a four-second linear flight.
  Vec3 expectedPosition(float seconds) const {
    return curve.pointAtDistance(seconds / 4.0f * curve.length());
  }
  sw::Quat expectedRotation(float seconds) const {
    const auto at = curve.locate(seconds / 4.0f * curve.length());
    return glm::quatLookAtLH(glm::normalize(looks.pointAt(at) - curve.pointAt(at)), sw::kUp);
  }
  Vec3 forward() { return camera().transformDirection(sw::kForward); }

  SmoothPath curve, looks;
};

TEST_F(Follower, FliesFromSceneLoadAlongTheCurveLookingAlongTheLookPoints) {
  loadFlight();
  // The load frame places it at the first point, looking at the first look-at point.
  EXPECT_EQ(camera().position(), kFlight[0]);
  EXPECT_TRUE(near(forward(), glm::normalize(kLooks[0] - kFlight[0])));
  for (int second = 1; second <= 3; ++second) {
    step(kSecond);
    SCOPED_TRACE(second);
    EXPECT_TRUE(near(camera().position(), expectedPosition(float(second)), 1e-4f));
    EXPECT_TRUE(sameRotation(camera().rotation(), expectedRotation(float(second))));
  }
  EXPECT_FALSE(follower().finished());
}

TEST_F(Follower, FinishesOnItsOwnAtTheLastPointAndLetsGo) {
  loadFlight();
  step(4 * kSecond - 1);
  EXPECT_FALSE(follower().finished());
  step(1);
  EXPECT_TRUE(follower().finished());
  EXPECT_EQ(camera().position(), kFlight.back());
  EXPECT_TRUE(near(forward(), glm::normalize(kLooks.back() - kFlight.back())));
  // Once done it no longer holds the camera: other code moves it freely.
  camera().setPosition({1, 2, 3});
  step(kSecond);
  EXPECT_EQ(camera().position(), Vec3(1, 2, 3));
}

TEST_F(Follower, DisabledMidwayItStaysWhereItIsAndResumesFromThere) {
  loadFlight();
  step(kSecond);
  follower().setEnabled(false);
  const Vec3 p = camera().position();
  const sw::Quat q = camera().rotation();
  step(2 * kSecond);
  EXPECT_EQ(camera().position(), p);
  EXPECT_EQ(camera().rotation(), q);
  EXPECT_FALSE(follower().finished());
  follower().setEnabled(true);
  step(kSecond);
  EXPECT_TRUE(near(camera().position(), expectedPosition(2.0f), 1e-4f));
}

TEST_F(Follower, AnInactiveCameraDoesNotFly) {
  loadFlight();
  step(kSecond);
  camera().setActive(false);
  step(kSecond);
  EXPECT_EQ(follower().elapsed(), 1.0f);
  camera().setActive(true);
  step(kSecond);
  EXPECT_TRUE(near(camera().position(), expectedPosition(2.0f), 1e-4f));
}

TEST_F(Follower, SkippingTheIntroHandsTheCameraToTweens) {
  loadFlight();
  step(kSecond / 2);
  // SkipIntro: stop the flight, then tween to the kick position in 0.2 s.
  driver().onUpdate = [this] {
    follower().setEnabled(false);
    tweens.moveTo(camera(), {.x = 0.0f, .y = 2.86f, .z = 32.0f}, {.time = 0.2f});
    tweens.rotateTo(camera(), {.x = 1.22f, .y = 0.0f, .z = 0.0f}, {.time = 0.2f});
    driver().onUpdate = nullptr;
  };
  step(kSecond);
  EXPECT_EQ(camera().position(), Vec3(0, 2.86f, 32));
  EXPECT_TRUE(sameRotation(camera().rotation(), sw::eulerDegrees(1.22f, 0, 0)));
}

TEST_F(Follower, ASingleLookPointIsWatchedAllTheWay) {
  const Vec3 ball{3, 0, 8};
  loadFlight([ball](PathFollower& f) { f.lookAt = {ball}; });
  for (int i = 0; i < 4; ++i) {
    step(kSecond - 3);
    EXPECT_TRUE(near(forward(), glm::normalize(ball - camera().position())));
  }
}

TEST_F(Follower, EasedAndLoopingFlights) {
  loadFlight([](PathFollower& f) {
    f.ease = Ease::QuadIn;
    f.loop = true;
  });
  step(2 * kSecond);
  // Half the time, a quarter of the way.
  EXPECT_TRUE(near(camera().position(), curve.pointAtDistance(0.25f * curve.length()), 1e-4f));
  step(3 * kSecond);
  // Five seconds into a four-second loop: one second into the second lap.
  EXPECT_FALSE(follower().finished());
  EXPECT_TRUE(near(camera().position(), curve.pointAtDistance(curve.length() / 16.0f), 1e-4f));
}

TEST_F(Follower, BadSettingsAreReportedOnceAndDoNoHarm) {
  // No points: nothing moves.
  loadFlight([](PathFollower& f) { f.points.clear(); });
  step(kSecond);
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(camera().position(), Vec3(0.0f));

  // Look points that match neither one per point nor a single one: it moves without turning.
  rt.trace().clearRecords();
  loadFlight([](PathFollower& f) { f.lookAt = {{0, 0, 1}, {0, 0, 2}}; });
  step(kSecond);
  EXPECT_EQ(warnings(), 1);
  EXPECT_TRUE(near(camera().position(), expectedPosition(1.0f), 1e-4f));
  EXPECT_EQ(camera().rotation(), sw::identityRotation());
}

TEST_F(Follower, RepeatedPointsHoldTheirLookPoints) {
  // The camera pauses over a point while its look turns; the look keeps its repeats.
  loadFlight([](PathFollower& f) {
    f.points = {{0, 5, 0}, {10, 5, 0}, {10, 5, 0}, {10, 5, 10}};
    f.lookAt = {{0, 0, 20}, {10, 0, 20}, {30, 0, 0}, {10, 0, 30}};
  });
  step(4 * kSecond);
  EXPECT_EQ(camera().position(), Vec3(10, 5, 10));
  EXPECT_TRUE(near(forward(), glm::normalize(Vec3(10, 0, 30) - Vec3(10, 5, 10))));
  EXPECT_EQ(warnings(), 0);
}

TEST_F(Follower, ACloneStartsItsOwnFlight) {
  loadFlight([](PathFollower& f) { f.setEnabled(false); });
  step(kSecond);
  // The disabled original stays put at the origin; a clone inherits the flag and settings.
  sw::SceneObject& copy = rt.scene()->clone(camera());
  copy.get<PathFollower>()->setEnabled(true);
  step(1);
  EXPECT_EQ(copy.position(), kFlight[0]);
  step(kSecond);
  EXPECT_TRUE(near(copy.position(), expectedPosition(1.0f), 1e-4f));
  EXPECT_EQ(camera().position(), Vec3(0.0f));
}

TEST_F(Follower, NoDurationLandsOnTheLastPointAtOnce) {
  loadFlight([](PathFollower& f) { f.duration = 0.0f; });
  EXPECT_TRUE(follower().finished());
  EXPECT_EQ(camera().position(), kFlight.back());
}

TEST(FollowerSettings, ACloneHasEverySettingOfItsTemplate) {
  sw::PathFollower follower;
  follower.points = {{0, 1, 2}, {3, 4, 5}};
  follower.lookAt = {{0, 0, 54}};
  follower.duration = 4.0f;
  follower.ease = sw::Ease::ExpoOut;
  follower.loop = true;
  follower.setEnabled(false);
  const auto copy = follower.clone();
  const auto& copied = static_cast<const sw::PathFollower&>(*copy);
  EXPECT_TRUE(static_cast<const sw::PathFollowerSettings&>(copied) == follower);
  EXPECT_FALSE(static_cast<const sw::PathFollowerSettings&>(copied) == sw::PathFollowerSettings{});
  EXPECT_FALSE(copied.enabled());
}

}  // namespace

/*
 * Checks tweens by running real frames of a small scene and reading back where the object has got
 * to. A test starts tweens on the "Mover" object, steps the runtime by a fixed frame time, then
 * compares position, rotation, the count of active tweens or the warnings logged. Midway values
 * are compared within a tolerance, while resting places are mostly compared exactly, because a
 * finished tween must land on its target without rounding left over. Frame counts matter
 * throughout: a tween's first frame only starts it, so one of length T needs one frame more than T
 * holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "tween_fixture.h"

namespace {

using sw::Ease;
using sw::TweenTarget;
using sw::Vec3;
using swtest::near;
using swtest::sameRotation;

class Tweens : public swtest::TweenFixture {
 protected:
  // Loads the scene and runs its first frame, so a test body begins with a live "Mover" at the
  // origin and may start tweens at once.
  void SetUp() override { load(); }
};

// Frames after the one that starts a tween; the starting frame itself counts no time.
constexpr int kHalfSecond = 8;
// 16 frames of 1/16 s. Both counts follow from kDt and must change with it.
constexpr int kSecond = 16;

TEST_F(Tweens, MoveToWithoutOptionsTakesOneSecondEasingExponentiallyOut) {
  mover().setPosition({0, 1, 0});
  tweens.moveTo(mover(), TweenTarget::of({10, 1, -10}));
  step(1 + kHalfSecond);
  const float e = 1.0f - 1.0f / 32.0f;  // exponential ease-out at half time
  EXPECT_TRUE(near(mover().position(), Vec3(10 * e, 1, -10 * e), 1e-3f));
  EXPECT_TRUE(tweens.isTweening(mover()));
  // 7 more frames bring the tween to 15/16 s, one short of its end, so the next single step pins
  // the exact frame on which it finishes.
  step(kHalfSecond - 1);
  EXPECT_TRUE(tweens.isTweening(mover()));
  step(1);
  EXPECT_EQ(mover().position(), Vec3(10, 1, -10));
  EXPECT_FALSE(tweens.isTweening(mover()));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// Only x and z are given, so the tween must leave y alone instead of writing back the height it
// started from. After 9 frames x is halfway from 1 to 5, z halfway from 3 to -1, and y has had
// nine lifts of 0.1, reaching 2.9.
TEST_F(Tweens, ComponentsNotGivenFollowWhateverElseMovesTheObject) {
  mover().setPosition({1, 2, 3});
  tweens.moveTo(mover(), {.x = 5.0f, .z = -1.0f}, {.time = 1.0f, .ease = Ease::Linear});
  // Some other code lifts the object every frame while the tween runs.
  driver().onUpdate = [this] { mover().translate({0, 0.1f, 0}); };
  step(1 + kHalfSecond);
  Vec3 p = mover().position();
  EXPECT_NEAR(p.x, 3.0f, 1e-3f);
  EXPECT_NEAR(p.z, 1.0f, 1e-3f);
  EXPECT_NEAR(p.y, 2.0f + 0.1f * (1 + kHalfSecond), 1e-3f);
  step(kHalfSecond);
  p = mover().position();
  EXPECT_EQ(p.x, 5.0f);
  EXPECT_EQ(p.z, -1.0f);
  EXPECT_NEAR(p.y, 2.0f + 0.1f * (1 + 2 * kHalfSecond), 1e-3f);
}

TEST_F(Tweens, TimeZeroStartedInUpdateHasReachedItsTargetWhenTheFrameDraws) {
  // Starts at a value the tween can't produce, so the test fails if the drawing hook is never
  // called.
  Vec3 seenWhileDrawing{-1.0f};
  driver().onUpdate = [this] {
    tweens.moveTo(mover(), {.x = 4.0f, .y = 2.860605f}, {.time = 0.0f});
    driver().onUpdate = nullptr;
  };
  driver().onDraw = [&] { seenWhileDrawing = mover().position(); };
  step(1);
  EXPECT_EQ(seenWhileDrawing, Vec3(4.0f, 2.860605f, 0.0f));
  EXPECT_FALSE(tweens.isTweening(mover()));
}

// By the time drawing runs, the frame's tween update is over, so even a tween of no length shows
// its result one frame later.
TEST_F(Tweens, TimeZeroStartedWhileDrawingLandsInTheNextFrame) {
  driver().onDraw = [this] {
    tweens.moveTo(mover(), {.z = 7.0f}, {.time = 0.0f});
    driver().onDraw = nullptr;
  };
  step(1);
  EXPECT_EQ(mover().position(), Vec3(0.0f));
  step(1);
  EXPECT_EQ(mover().position(), Vec3(0, 0, 7));
}

TEST_F(Tweens, NegativeOrNonFiniteTimesAreDoneAtTheFirstUpdate) {
  for (float time : {-1.0f, NAN, INFINITY}) {
    SCOPED_TRACE(time);
    // Back to the origin for each time value; otherwise the 3 left by the previous pass would
    // satisfy the check.
    mover().setPosition({0, 0, 0});
    tweens.moveTo(mover(), {.x = 3.0f}, {.time = time});
    step(1);
    EXPECT_EQ(mover().position(), Vec3(3, 0, 0));
  }
}

TEST_F(Tweens, ANewPositionTweenTakesOverAndTheOldOneStops) {
  tweens.moveTo(mover(), TweenTarget::of({100, 0, 0}), {.time = 4.0f});
  step(1 + kHalfSecond);
  const Vec3 midway = mover().position();
  // Makes sure the first tween has really moved the object, so that starting from midway can be
  // told apart from starting at the origin.
  ASSERT_GT(midway.x, 10.0f);
  tweens.moveTo(mover(), TweenTarget::of({-5, 1, 2}), {.time = 1.0f, .ease = Ease::Linear});
  // Checked before any frame runs: the takeover happens in the call itself, not at the next
  // update.
  EXPECT_EQ(tweens.activeCount(), 1u);
  // The new tween leaves from where the old one had got to.
  step(1 + kHalfSecond);
  EXPECT_TRUE(near(mover().position(), (midway + Vec3(-5, 1, 2)) * 0.5f, 1e-3f));
  step(kHalfSecond);
  EXPECT_EQ(mover().position(), Vec3(-5, 1, 2));
  // The old tween had three seconds left; it must not pull the object back.
  step(4 * kSecond);
  EXPECT_EQ(mover().position(), Vec3(-5, 1, 2));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, ChainedReplayTweensEndWhereTheLastOneAims) {
  // The replay's tracking: 4 s, then 0.2 s later 3 s, then 0.2 s later 2 s.
  tweens.moveTo(mover(), TweenTarget::of({-18, 2.86f, 20}), {.time = 4.0f});
  // The first of the 4 frames counts no time, so the next tween takes over after 3/16 s, close to
  // 0.2 s.
  step(4);
  tweens.moveTo(mover(), TweenTarget::of({-16, 2.86f, 21}), {.time = 3.0f});
  step(4);
  tweens.moveTo(mover(), TweenTarget::of({-14, 2.86f, 22}), {.time = 2.0f});
  // Five seconds outlast even the first 4 s tween, so one that had survived its takeover would
  // show in the final position.
  step(5 * kSecond);
  EXPECT_EQ(mover().position(), Vec3(-14, 2.86f, 22));
}

TEST_F(Tweens, APathTweenTakesOverAMoveAndRotationRunsAlongside) {
  tweens.moveTo(mover(), TweenTarget::of({50, 0, 0}), {.time = 2.0f});
  tweens.rotateTo(mover(), {.y = 90.0f}, {.time = 2.0f, .ease = Ease::Linear});
  step(2);
  tweens.moveAlongPath(mover(), std::vector<Vec3>{{0, 0, 0}, {0, 0, 5}}, {.time = 1.0f});
  // The two are the path and the rotation. A path replaces the move because both drive position,
  // while rotation is held separately.
  EXPECT_EQ(tweens.activeCount(), 2u);
  step(3 * kSecond);
  EXPECT_EQ(mover().position(), Vec3(0, 0, 5));
  EXPECT_TRUE(sameRotation(mover().rotation(), sw::eulerDegrees(0, 90, 0)));
}

TEST_F(Tweens, ANewRotationTweenTakesOverTheRotationOnly) {
  tweens.moveTo(mover(), {.x = 2.0f}, {.time = 1.0f});
  tweens.rotateTo(mover(), {.x = 45.0f}, {.time = 1.0f});
  step(3);
  // y and z are given as 0 here, not left out, so the tween drives all three angles.
  tweens.rotateTo(mover(), {.x = 1.22f, .y = 0.0f, .z = 0.0f}, {.time = 0.2f});
  step(kSecond);
  EXPECT_EQ(mover().position(), Vec3(2, 0, 0));
  EXPECT_TRUE(sameRotation(mover().rotation(), sw::eulerDegrees(1.22f, 0, 0)));
}

TEST_F(Tweens, TimeScaleZeroHoldsATweenAndOneResumesIt) {
  tweens.moveTo(mover(), {.x = 10.0f}, {.time = 1.0f, .ease = Ease::Linear});
  step(1 + kHalfSecond);
  const Vec3 paused = mover().position();
  rt.setTimeScale(0.0f);
  // The frames still run with their normal length, but scaled time stands still, so the tween
  // stays active without advancing.
  step(3 * kSecond);
  EXPECT_EQ(mover().position(), paused);
  EXPECT_TRUE(tweens.isTweening(mover()));
  rt.setTimeScale(1.0f);
  // Exactly the remaining half second: resuming costs no extra starting frame.
  step(kHalfSecond);
  EXPECT_EQ(mover().position(), Vec3(10, 0, 0));
}

TEST_F(Tweens, ADestroyedObjectsTweensEnd) {
  tweens.moveTo(mover(), {.x = 10.0f}, {.time = 1.0f});
  tweens.rotateTo(mover(), {.y = 10.0f}, {.time = 1.0f});
  step(2);
  sw::SceneObject& doomed = mover();
  rt.scene()->destroy(doomed);
  // The tweens count as ended as soon as destroy() returns, before another frame has run.
  EXPECT_FALSE(tweens.isTweening(doomed));
  step(2);
  EXPECT_EQ(rt.scene()->find("Mover"), nullptr);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, ADeactivatedObjectsTweensEndAndDoNotResume) {
  sw::SceneObject& parent = rt.scene()->create("Parent");
  mover().setParent(&parent);
  tweens.moveTo(mover(), {.x = 10.0f}, {.time = 1.0f, .ease = Ease::Linear});
  step(1 + kHalfSecond);
  // Switching off the parent is enough; the object itself is never deactivated.
  parent.setActive(false);
  EXPECT_FALSE(tweens.isTweening(mover()));
  step(1);
  const Vec3 left = mover().position();
  parent.setActive(true);
  // Long enough for the remaining half second, so a tween that resumed would carry the object on
  // to x = 10.
  step(kSecond);
  EXPECT_EQ(mover().position(), left);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, StopLeavesTheObjectWhereItIs) {
  tweens.moveTo(mover(), {.x = 10.0f}, {.time = 1.0f});
  tweens.rotateTo(mover(), {.y = 90.0f}, {.time = 1.0f});
  step(4);
  tweens.stop(mover());
  EXPECT_FALSE(tweens.isTweening(mover()));
  const Vec3 p = mover().position();
  const sw::Quat q = mover().rotation();
  step(kSecond);
  EXPECT_EQ(mover().position(), p);
  EXPECT_EQ(mover().rotation(), q);
}

TEST_F(Tweens, RotationOfYKeepsXAndZAndTurnsTheShortWay) {
  mover().setEulerAngles({10, 350, 20});
  tweens.rotateTo(mover(), {.y = 30.0f}, {.time = 1.0f, .ease = Ease::Linear});
  step(1 + kHalfSecond);
  // Half of the 40 degrees through 0, not 320 degrees the long way round.
  EXPECT_TRUE(sameRotation(mover().rotation(), sw::eulerDegrees(10, 10, 20), 1e-3f));
  // x and z are checked on each frame, since a turn could end at the right angles and still tilt
  // on the way.
  for (int i = 0; i < kHalfSecond; ++i) {
    step(1);
    const Vec3 a = mover().eulerAngles();
    EXPECT_NEAR(a.x, 10.0f, 1e-2f);
    EXPECT_NEAR(a.z, 20.0f, 1e-2f);
  }
  EXPECT_TRUE(sameRotation(mover().rotation(), sw::eulerDegrees(10, 30, 20)));
  EXPECT_FALSE(tweens.isTweening(mover()));
}

// Pins that the number is read as degrees whatever it came from: 0.7071 turns the object by less
// than one degree, not by 90.
TEST_F(Tweens, ASmallNumberTakenAsAnAngleTurnsTheCameraBySoMuch) {
  // A spawn point turned 90 degrees about y hands over its quaternion's y, about 0.7071.
  const float y = sw::eulerDegrees(0, 90, 0).y;
  tweens.rotateTo(mover(), {.y = y}, {.time = 0.0f});
  step(1);
  EXPECT_NEAR(mover().eulerAngles().y, 0.7071f, 1e-3f);
}

TEST_F(Tweens, APathIsFollowedAtEvenSpeedThroughEveryPointToTheEnd) {
  // Straight, unevenly spaced points: distance along the path is the x coordinate.
  const std::vector<Vec3> line = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {6, 0, 0}};
  // 6 units in 1.5 s is 0.25 units a frame, so x = 1 falls on frame 4 after the start, x = 3 on
  // frame 12 and the end on frame 24.
  tweens.moveAlongPath(mover(), line, {.time = 1.5f, .ease = Ease::Linear});
  step(1);
  EXPECT_EQ(mover().position(), line[0]);
  // Point k is reached when the share of time equals its share of the length.
  step(4);  // 0.25 s: 1 of 6 units
  EXPECT_TRUE(near(mover().position(), line[1], 2e-3f));
  step(8);  // 0.75 s: 3 of 6
  EXPECT_TRUE(near(mover().position(), line[2], 2e-3f));
  step(11);
  EXPECT_TRUE(tweens.isTweening(mover()));
  step(1);
  EXPECT_EQ(mover().position(), line[3]);
  EXPECT_FALSE(tweens.isTweening(mover()));
}

TEST_F(Tweens, ACurvedPathPassesThroughEachPoint) {
  const std::vector<Vec3> bent = {{0, 0, 0}, {2, 1, 3}, {5, 0, 2}, {7, 2, 6}, {4, 1, 9}};
  tweens.moveAlongPath(mover(), bent, {.time = 2.0f, .ease = Ease::Linear});
  std::vector<float> closest(bent.size(), 1e9f);
  std::vector<float> steps;
  Vec3 previous = bent[0];
  // Short frames keep the samples dense: the path is a little over 16 units, so each of the 512
  // moving frames covers about 0.03, and some frame must fall within 0.05 of each point.
  for (int i = 0; i < 2 * 256 + 1; ++i) {
    rt.frame(1.0f / 256.0f);
    const Vec3 p = mover().position();
    for (std::size_t k = 0; k < bent.size(); ++k)
      closest[k] = std::min(closest[k], glm::length(p - bent[k]));
    // The first frame only starts the tween and covers no distance, so it would spoil the mean.
    if (i > 0) steps.push_back(glm::length(p - previous));
    previous = p;
  }
  for (std::size_t k = 0; k < bent.size(); ++k) EXPECT_LT(closest[k], 0.05f) << "point " << k;
  EXPECT_EQ(mover().position(), bent.back());
  // Even speed: every frame covers about the same distance.
  const float mean = std::accumulate(steps.begin(), steps.end(), 0.0f) / float(steps.size());
  for (float s : steps) EXPECT_NEAR(s, mean, mean * 0.05f);
}

TEST_F(Tweens, ANamedPathIsMovedAlongAndForgottenWithTheScene) {
  tweens.registerPath("Swing1", {{0, 1, 0}, {1, 1, 1}, {2, 1, 0}});
  tweens.moveAlongPath(mover(), "Swing1", {.time = 1.0f, .ease = Ease::Linear});
  step(1);
  EXPECT_EQ(mover().position(), Vec3(0, 1, 0));
  step(kSecond);
  EXPECT_EQ(mover().position(), Vec3(2, 1, 0));
  EXPECT_EQ(warnings(), 0);

  rt.reloadScene();
  step(1);
  EXPECT_FALSE(tweens.hasPath("Swing1"));
}

// Guards the order of a scene change: forgetting the old paths after the builder had run would
// also lose the one it has just registered.
TEST_F(Tweens, APathRegisteredWhileTheSceneIsBuiltSurvivesItsLoad) {
  rt.registerScene("WithPath", [this](sw::Scene& s) {
    s.create("Mover");
    tweens.registerPath("Swing1", {{0, 0, 0}, {0, 0, 1}});
  });
  rt.loadScene("WithPath");
  step(1);
  EXPECT_TRUE(tweens.hasPath("Swing1"));
}

TEST_F(Tweens, AnUnknownPathWritesOneWarningAndChangesNothing) {
  tweens.moveTo(mover(), {.x = 4.0f}, {.time = 1.0f, .ease = Ease::Linear});
  // The name must be looked up before the running tween is replaced, or a mistyped path would halt
  // the object.
  tweens.moveAlongPath(mover(), "Nowhere", {.time = 1.0f});
  EXPECT_EQ(warnings(), 1);
  // The running tween goes on.
  EXPECT_TRUE(tweens.isTweening(mover()));
  step(1 + kSecond);
  EXPECT_EQ(mover().position(), Vec3(4, 0, 0));
  // Still one after a second of frames: the warning belongs to the call and isn't repeated at each
  // update.
  EXPECT_EQ(warnings(), 1);
}

TEST_F(Tweens, AnEmptyPathWritesOneWarningAndChangesNothing) {
  mover().setPosition({1, 2, 3});
  tweens.moveAlongPath(mover(), std::vector<Vec3>{}, {.time = 1.0f});
  EXPECT_EQ(warnings(), 1);
  EXPECT_FALSE(tweens.isTweening(mover()));
  step(2);
  EXPECT_EQ(mover().position(), Vec3(1, 2, 3));
}

TEST_F(Tweens, TweensOfManyObjectsRunIndependently) {
  sw::SceneObject& other = rt.scene()->create("Other");
  tweens.moveTo(mover(), {.x = 1.0f}, {.time = 1.0f});
  tweens.moveTo(other, {.x = -1.0f}, {.time = 0.5f});
  // The 0.5 s tween ends halfway through, and its object must then stay put while the other goes
  // on.
  step(1 + kSecond);
  EXPECT_EQ(mover().position(), Vec3(1, 0, 0));
  EXPECT_EQ(other.position(), Vec3(-1, 0, 0));
}

TEST_F(Tweens, ASceneChangeEndsEveryTween) {
  tweens.moveTo(mover(), {.x = 1.0f}, {.time = 5.0f});
  rt.reloadScene();
  step(1);
  EXPECT_EQ(tweens.activeCount(), 0u);
  // mover() looks the object up by name on each call, so this reads the rebuilt scene's "Mover",
  // which the old tween must not have touched.
  EXPECT_EQ(mover().position(), Vec3(0.0f));
}

}  // namespace

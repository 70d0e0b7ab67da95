// InstantiateBallRandomly: the shot state it resets, the spawn point, the camera behind the
// ball, the swing ranges of the spawn points, and the targets of each mode.

#include "match_scene.h"

namespace swtest {
namespace {

// Runs InstantiateBallRandomly in a loaded match and checks what it leaves behind. SetUp gets past
// the intro and waits for the first ball; respawn() then swaps the ball, runs one frame and tells
// which spawn point was drawn. The draw is random, so tests repeat it and judge each round by the
// returned index or by what the probe reports as chosen. The mode has to be set before respawn(),
// because the spawn is what shows and hides the targets.
class Spawn : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    load();
    tap(640, 400);     // no intro flight to fight the spawn's camera placement
    until(1.0 + kDt);  // the first ball has had its creation step
    ASSERT_NE(ball(), nullptr);
  }
  // Replaces the ball and runs a frame; returns the index of the spawn point it stands on.
  int respawn() {
    if (ball()) rt.scene()->destroy(*ball());
    gc().InstantiateBallRandomly();
    // Read before the frame runs, since the comparison with the layout is exact and a simulated
    // frame may move the ball.
    const sw::Vec3 at = ball()->position();
    rt.frame(kDt);
    for (int i = 0; i < 7; ++i)
      if (at == Layout::spawn(i)) return i;
    ADD_FAILURE() << "the ball stands on no spawn point";
    // Anything that uses the index as an array subscript must rule out -1 first, as
    // SwingRangesBySpawnPoint does.
    return -1;
  }
  bool active(const char* name) { return rt.scene()->find(name)->activeSelf(); }
  void setActive(const char* name, bool on) { rt.scene()->find(name)->setActive(on); }
};

TEST_F(Spawn, ResetsTheShotAndPlacesTheCameraBehindTheBall) {
  // Dirtied once, before the loop: the first respawn has to clear these values, and the later
  // rounds show that they stay clear at other spawn points.
  GameController::isreplay = true;
  GameController::repcount = 2;
  gc().boolcammove = true;
  for (int n = 0; n < 20; ++n) {
    const int i = respawn();
    SCOPED_TRACE(i);
    EXPECT_FALSE(probe().flik());
    EXPECT_FALSE(gc().boolcammove);
    EXPECT_FALSE(GameController::isreplay);
    EXPECT_EQ(GameController::repcount, 0);
    EXPECT_EQ(count("Ball"), 1);
    const sw::Vec3 sp = Layout::spawn(i);
    // The camera takes the ball's x and stands 7.5 behind it on z, at a fixed height that does not
    // depend on the spawn point.
    EXPECT_TRUE(near(camera().position(), {sp.x, 2.860605f, sp.z - 7.5f}, 1e-5f));
  }
}

TEST_F(Spawn, CameraHeadingTakesTheQuaternionYAsDegrees) {
  bool sawTurned = false, sawStraight = false;
  // Stops as soon as both kinds of point have come up. If the seven points are equally likely,
  // sixty tries miss point 3 about once in ten thousand runs.
  for (int n = 0; n < 60 && !(sawTurned && sawStraight); ++n) {
    const int i = respawn();
    const sw::Vec3 angles = camera().eulerAngles();
    if (i == 3) {
      // 90 degrees about y is the quaternion (0, 0.7071, 0, 0.7071): the camera turns 0.71 degrees.
      sawTurned = true;
      EXPECT_NEAR(angles.y, 0.70710678f, 1e-3f);
      EXPECT_TRUE(near(ball()->eulerAngles(), {0.0f, 90.0f, 0.0f}, 1e-3f));
    } else {
      sawStraight = true;
      // Folds the angle into -180 to 180, so that a tiny negative turn reported as 359.99 reads as
      // -0.01 and not as far from zero.
      EXPECT_NEAR(std::fmod(angles.y + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-4f);
    }
    EXPECT_NEAR(std::fmod(angles.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-4f);
    EXPECT_NEAR(std::fmod(angles.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-4f);
  }
  EXPECT_TRUE(sawTurned);
  EXPECT_TRUE(sawStraight);
}

TEST_F(Spawn, SwingRangesBySpawnPoint) {
  float lo[7], hi[7];
  int seen[7] = {};
  int types[2] = {};
  // Both start values lie outside the expected ranges, so the first sample at a point replaces
  // them.
  std::fill(std::begin(lo), std::end(lo), 100.0f);
  std::fill(std::begin(hi), std::end(hi), -1.0f);
  // On an even draw this gives about 100 balls to a point, well above the 50 asked for below.
  for (int n = 0; n < 700; ++n) {
    const int i = respawn();
    // Fatal, because the index goes straight into the arrays below.
    ASSERT_GE(i, 0);
    const float f = probe().swingFactor();
    lo[i] = std::min(lo[i], f);
    hi[i] = std::max(hi[i], f);
    ++seen[i];
    ++types[probe().swingType()];
  }
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    ASSERT_GT(seen[i], 50);
    EXPECT_GE(lo[i], 0.1f);
    // Points 0 and 5 have the weak swing, up to about 1; the other five reach about 3. The lower
    // bounds on the maximum show that the range is really used.
    if (i == 0 || i == 5) {
      EXPECT_LE(hi[i], 1.01f);
      EXPECT_GT(hi[i], 0.9f);
    } else {
      EXPECT_LE(hi[i], 3.01f);
      EXPECT_GT(hi[i], 2.5f);
    }
  }
  // An even draw gives about 350 of each type, so 250 leaves ample room for chance.
  EXPECT_GT(types[0], 250);
  EXPECT_GT(types[1], 250);
}

TEST_F(Spawn, TwiceInOneFrameLeavesOneBall) {
  // No frame runs between the two replacements, so the next frame has to deal with both at once
  // and still end with one ball.
  rt.scene()->destroy(*ball());
  gc().InstantiateBallRandomly();
  rt.scene()->destroy(*ball());
  gc().InstantiateBallRandomly();
  rt.frame(kDt);
  EXPECT_EQ(count("Ball"), 1);
  EXPECT_NE(ball(), nullptr);
}

TEST_F(Spawn, TimeAttackShowsTheClockOrOneTarget) {
  Constants::CURRENT_MODE = "TimeAttackMode";
  for (int n = 0; n < 30; ++n) {
    // Switched on again each round, so finding it hidden when it was not chosen shows that the
    // spawn hid it.
    setActive("Small", true);
    respawn();
    const int chosen = probe().tamObj();
    EXPECT_EQ(active("Clock"), chosen == 0);
    EXPECT_EQ(active("Small"), chosen == 1);
    EXPECT_EQ(active("Medium"), chosen == 2);
    EXPECT_FALSE(active("Large"));
    EXPECT_FALSE(active("Bonus"));
    // The order matches the index from tamObj: 0 is the clock, 1 the small target, 2 the medium
    // one.
    const char* names[3] = {"Clock", "Small", "Medium"};
    const sw::Vec3 p = rt.scene()->find(names[chosen])->position();
    EXPECT_EQ(p, gc().position);
    EXPECT_TRUE(p.x >= -4.35f && p.x <= 5.0f && p.y >= 1.4f && p.y <= 2.8f && p.z == 54.5f);
  }
}

TEST_F(Spawn, TargetModeShowsTheThreeTargetsAndNeverTouchesTheClock) {
  Constants::CURRENT_MODE = "TargetMode";
  // Tried from both states, because a single one could not tell an untouched clock from one set to
  // that same value.
  for (bool clock : {false, true}) {
    setActive("Clock", clock);
    // The targets start opposite to what is expected, so the spawn must have changed them itself.
    setActive("Large", false);
    setActive("Medium", false);
    setActive("Small", false);
    setActive("Bonus", true);
    respawn();
    EXPECT_TRUE(active("Large"));
    EXPECT_TRUE(active("Medium"));
    EXPECT_TRUE(active("Small"));
    EXPECT_FALSE(active("Bonus"));
    EXPECT_EQ(active("Clock"), clock);
  }
}

TEST_F(Spawn, RandomModeShowsLargeAndBonusAndNeverTouchesTheSmallTarget) {
  Constants::CURRENT_MODE = "RandomMode";
  for (bool small : {false, true}) {
    setActive("Small", small);
    setActive("Large", false);
    setActive("Bonus", false);
    respawn();
    EXPECT_TRUE(active("Large"));
    EXPECT_FALSE(active("Medium"));
    EXPECT_FALSE(active("Clock"));
    EXPECT_TRUE(active("Bonus"));
    EXPECT_EQ(active("Small"), small);
    const sw::Vec3 p = rt.scene()->find("Bonus")->position();
    EXPECT_TRUE(p.x >= -4.35f && p.x <= 5.0f && p.y >= 1.4f && p.y <= 2.8f && p.z == 54.5f);
  }
}

TEST_F(Spawn, OtherModesChangeNoTarget) {
  Constants::CURRENT_MODE = "CurrentMode";
  setActive("Large", false);
  setActive("Clock", false);
  respawn();
  EXPECT_FALSE(active("Large"));
  EXPECT_FALSE(active("Clock"));
  EXPECT_TRUE(active("Medium"));
  EXPECT_TRUE(active("Bonus"));
}

class SpawnWithFewPoints : public MatchFixture {};

TEST_F(SpawnWithFewPoints, AMissingSpawnPointWarnsAndStillGivesABall) {
  load([](sw::Scene& s) {
    auto* gc = s.find("Main Camera")->get<GameController>();
    // Leaves two of the seven points, so a draw of any other index finds nothing there.
    gc->spawnPoints.resize(2);
  });
  tap(640, 400);
  until(1.0);
  for (int n = 0; n < 30; ++n) {
    rt.scene()->destroy(*ball());
    gc().InstantiateBallRandomly();
    rt.frame(kDt);
    // Fatal, since the next round dereferences the ball to destroy it.
    ASSERT_NE(ball(), nullptr);
  }
  int warnings = 0;
  for (const auto& r : records("log"))
    if (r.value("level", "") == "warning" &&
        r.value("text", "").find("spawn point") != std::string::npos)
      ++warnings;
  EXPECT_GT(warnings, 0);
}

}  // namespace
}  // namespace swtest

// The opening routine: match start, the first ball one second in, the targets of the mode, and
// the countdown scheduled for 16 seconds.

#include "match_scene.h"

namespace swtest {
namespace {

// Steps a match through its opening and checks what has happened by given moments on the scene
// clock: the first frame, one second in and sixteen seconds in. A test sets the static fields,
// preferences or random seed first, because load() builds the scene and already runs one frame of
// it. Then until() advances whole frames to the moment of interest, and the results are read
// through the probe, the scene objects and the audio trace. Tests that loop load the scene again
// on each pass, which restarts the clock but keeps the trace and the preferences.
class Opening : public MatchFixture {};

TEST_F(Opening, FirstStepRunsAtCreation) {
  // Static fields outlive a scene load and SetUp has just reset them, so they are given stale
  // values here; otherwise the checks below could not tell a reset from an untouched field.
  GameController::rep_button = true;
  GameController::score = 120;
  GameController::repcount = 3;
  load();
  // The first frame has run the creation step, so the routine's steps before its wait are done.
  EXPECT_FALSE(GameController::rep_button);
  EXPECT_EQ(GameController::score, 0);
  EXPECT_EQ(GameController::repcount, 0);
  EXPECT_EQ(probe().nativeWidth(), 1280.0f);
  EXPECT_EQ(probe().nativeHeight(), 800.0f);
  // Comparing the whole list also proves that no second sound played. It relies on SetUp having
  // stored "ON" for the music.
  EXPECT_EQ(played("Main Camera"), std::vector<std::string>{"sfx/crowd"});
  EXPECT_FALSE(camera().get<sw::AudioSource>()->mute);
  EXPECT_FALSE(rt.scene()->find("BgMusic")->get<sw::AudioSource>()->mute);
  EXPECT_EQ(ball(), nullptr);
}

TEST_F(Opening, MusicOffMutesTheMusicAndTheCameraUntilTheCountdown) {
  // Lower-case "on" mutes as well, so the preference has to match "ON" exactly.
  for (const char* value : {"OFF", "", "on"}) {
    SCOPED_TRACE(value);
    rt.prefs().setString(Constants::MUSIC, value);
    load();
    EXPECT_TRUE(rt.scene()->find("BgMusic")->get<sw::AudioSource>()->mute);
    EXPECT_TRUE(camera().get<sw::AudioSource>()->mute);
    EXPECT_TRUE(played("Main Camera").empty());
    // Frames last 1/32 s, so this stops at 15.90625, still short of the countdown, while the next
    // call lands exactly on 16.
    until(15.9);
    EXPECT_TRUE(camera().get<sw::AudioSource>()->mute);
    until(16.0);
    EXPECT_FALSE(camera().get<sw::AudioSource>()->mute);
    // The music object stays muted for the whole match.
    EXPECT_TRUE(rt.scene()->find("BgMusic")->get<sw::AudioSource>()->mute);
    // played() reads the whole trace, so sounds left from this pass would break the next pass's
    // check that the camera has played nothing.
    clearTrace();
  }
}

TEST_F(Opening, FirstBallAfterOneSecondAtTheTemplatePose) {
  load();
  // Stops at 0.96875, the last frame before the ball is due.
  until(1.0 - kDt);
  EXPECT_EQ(ball(), nullptr);
  EXPECT_EQ(count("Ball"), 0);
  until(1.0);
  ASSERT_NE(ball(), nullptr);
  EXPECT_EQ(count("Ball"), 1);
  EXPECT_TRUE(near(ball()->position(), layout.ballTemplate, 1e-3f));
  EXPECT_EQ(ball()->tag(), "Ball");
  // The intro still flies the camera; the first ball does not place it.
  EXPECT_TRUE(camera().get<sw::PathFollower>()->enabled());
  // With the template at z 30, a camera placed for the ball would stand at 22.5.
  EXPECT_NE(camera().position().z, layout.ballTemplate.z - 7.5f);
  EXPECT_FALSE(probe().timeToGo());
  EXPECT_FALSE(probe().canPlayNow());
  EXPECT_EQ(probe().counter(), 0);
}

TEST_F(Opening, FirstBallSwingMayBeAnythingUpTo301) {
  // Over many seeds the first swing covers [0, 3.01] and both directions.
  float lowest = 10, highest = -1;
  int directions[2] = {0, 0};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // Seeding before the load makes each pass's draws repeatable.
    rt.random().setSeed(seed);
    load();
    until(1.0);
    const float f = probe().swingFactor();
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 3.01f);
    lowest = std::min(lowest, f);
    highest = std::max(highest, f);
    const int t = probe().swingType();
    ASSERT_TRUE(t == 0 || t == 1);
    ++directions[t];
  }
  EXPECT_LT(lowest, 0.5f);
  EXPECT_GT(highest, 2.5f);
  EXPECT_GT(directions[0], 0);
  EXPECT_GT(directions[1], 0);
}

TEST_F(Opening, TimeAttackShowsOneOfClockSmallMedium) {
  Constants::CURRENT_MODE = "TimeAttackMode";
  // The order matters: the drawn number indexes this array, so 0 is the clock, 1 the small target
  // and 2 the medium one.
  const char* objects[3] = {"Clock", "Small", "Medium"};
  bool seen[3] = {false, false, false};
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    rt.random().setSeed(seed);
    load();
    until(1.0);
    const int chosen = probe().tamObj();
    // These stop the test before a bad draw can index past the arrays.
    ASSERT_GE(chosen, 0);
    ASSERT_LT(chosen, 3);
    seen[chosen] = true;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(rt.scene()->find(objects[i])->activeSelf(), i == chosen) << objects[i];
    const sw::Vec3 p = rt.scene()->find(objects[chosen])->position();
    EXPECT_EQ(p, gc().position);
    EXPECT_GE(p.x, -4.35f);
    EXPECT_LE(p.x, 5.0f);
    EXPECT_GE(p.y, 1.4f);
    EXPECT_LE(p.y, 2.8f);
    EXPECT_EQ(p.z, 54.5f);
    // The large target and the bonus object keep their state.
    EXPECT_TRUE(rt.scene()->find("Large")->activeSelf());
    EXPECT_TRUE(rt.scene()->find("Bonus")->activeSelf());
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(Opening, RandomModeMovesTheBonusObjectOnly) {
  Constants::CURRENT_MODE = "RandomMode";
  load();
  until(1.0);
  const sw::Vec3 p = rt.scene()->find("Bonus")->position();
  EXPECT_GE(p.x, -4.35f);
  EXPECT_LE(p.x, 5.0f);
  EXPECT_GE(p.y, 1.4f);
  EXPECT_LE(p.y, 2.8f);
  EXPECT_EQ(p.z, 54.5f);
  for (const char* name : {"Clock", "Small", "Medium", "Large", "Bonus"})
    EXPECT_TRUE(rt.scene()->find(name)->activeSelf()) << name;
}

TEST_F(Opening, TargetModeAndUnknownModesLeaveTheTargetsAlone) {
  for (const char* mode : {"TargetMode", "CurrentMode", "targetmode"}) {
    SCOPED_TRACE(mode);
    Constants::CURRENT_MODE = mode;
    load();
    // Runs half a second past the first ball, by which time the other modes have placed their
    // targets.
    until(1.5);
    EXPECT_TRUE(near(rt.scene()->find("Clock")->position(), {1.0f, 2.0f, 54.5f}));
    EXPECT_TRUE(near(rt.scene()->find("Bonus")->position(), {3.0f, 2.0f, 54.5f}));
    for (const char* name : {"Clock", "Small", "Medium", "Large", "Bonus"})
      EXPECT_TRUE(rt.scene()->find(name)->activeSelf()) << name;
  }
}

}  // namespace
}  // namespace swtest

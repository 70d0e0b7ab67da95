// The intro skip windows, the countdown with and without a skip, and the double countdown.

#include "match_scene.h"

namespace swtest {
namespace {

class IntroCountdown : public MatchFixture {
 protected:
  // Names of the whistles played on the camera.
  std::vector<std::string> whistles() {
    std::vector<std::string> out;
    for (const std::string& c : played("Main Camera"))
      if (c.rfind("sfx/whistle", 0) == 0) out.push_back(c);
    return out;
  }
  // Checks the four countdown steps and the start of play, the first step due at `first`.
  void expectCountdownFrom(double first) {
    until(first - kDt);
    EXPECT_EQ(probe().counter(), 0);
    EXPECT_EQ(gc().timeGoCurrTex->name, "countdown/ready");
    const char* expected[4] = {"sfx/whistle_short", "sfx/whistle_short", "sfx/whistle_short",
                               "sfx/whistle_long"};
    for (int step = 0; step < 4; ++step) {
      SCOPED_TRACE(step);
      until(first + step);
      EXPECT_EQ(probe().counter(), step + 1);
      EXPECT_EQ(gc().timeGoCurrTex->name, "countdown/" + std::to_string(step));
      ASSERT_EQ(whistles().size(), size_t(step + 1));
      EXPECT_EQ(whistles().back(), expected[step]);
      EXPECT_FALSE(probe().canPlayNow());
      EXPECT_FALSE(probe().timeToGo());
      EXPECT_EQ(modeProbe().calls, 0);
    }
    until(first + 4 - kDt);
    EXPECT_FALSE(probe().canPlayNow());
    until(first + 4);
    EXPECT_TRUE(probe().canPlayNow());
    EXPECT_TRUE(probe().timeToGo());
    EXPECT_EQ(modeProbe().calls, 1);
    EXPECT_NEAR(modeProbe().lastTime, first + 4, 1e-6);
  }
};

TEST_F(IntroCountdown, WithoutASkipTheCountdownRunsAt16To20) {
  load();
  expectCountdownFrom(16.0);
  // The countdown is over: nothing more is scheduled.
  until(30.0);
  EXPECT_EQ(modeProbe().calls, 1);
  EXPECT_EQ(whistles().size(), 4u);
  EXPECT_FALSE(gc().isInvoking("ShowTimeGo"));
}

TEST_F(IntroCountdown, SkipWindowEndsAt15Seconds) {
  struct Case {
    double touchAt;
    bool skips;
  };
  for (const Case c : {Case{kDt, true}, Case{14.0, true}, Case{15.0 - kDt, true}, Case{15.0, false},
                       Case{15.5, false}, Case{16.0 - kDt, false}}) {
    SCOPED_TRACE(c.touchAt);
    Constants::SHOULD_SKIP = false;
    load();
    until(c.touchAt - kDt);
    press(640, 400);
    rt.frame(kDt);  // the touch begins in this frame, at c.touchAt
    ASSERT_NEAR(now(), c.touchAt, 1e-9);
    EXPECT_EQ(Constants::SHOULD_SKIP, c.skips);
    EXPECT_EQ(camera().get<sw::PathFollower>()->enabled(), !c.skips);
    // Before the countdown ends a touch is no swipe start.
    EXPECT_EQ(probe().startPos(), sw::Vec3(0.0f));
    release(640, 400);
    rt.frame(kDt);
  }
}

TEST_F(IntroCountdown, SkipMovesTheCameraAndStartsTheCountdownASecondLater) {
  load();
  until(5.0 - kDt);
  ASSERT_TRUE(camera().get<sw::AudioSource>()->isPlaying());
  press(640, 400);
  rt.frame(kDt);
  const double s = now();
  EXPECT_TRUE(Constants::SHOULD_SKIP);
  EXPECT_FALSE(camera().get<sw::PathFollower>()->enabled());
  EXPECT_FALSE(probe().timeToGo());
  // The crowd sound of the opening is cut.
  EXPECT_FALSE(camera().get<sw::AudioSource>()->isPlaying());
  release(640, 400);
  until(s + 0.25);
  EXPECT_TRUE(near(camera().position(), {0.0f, 2.86f, 32.0f}, 1e-4f));
  EXPECT_TRUE(near(camera().eulerAngles(), {1.22f, 0.0f, 0.0f}, 1e-3f));
  expectCountdownFrom(s + 1.0);
  // The opening routine's countdown at 16 s was cancelled by the skip.
  until(25.0);
  EXPECT_EQ(modeProbe().calls, 1);
  EXPECT_EQ(whistles().size(), 4u);
  EXPECT_EQ(probe().counter(), 4);
}

TEST_F(IntroCountdown, SkipInTheFirstSecondStillStartsPlayOnce) {
  load();
  until(0.5 - kDt);
  press(640, 400);
  rt.frame(kDt);
  release(640, 400);
  // The opening routine schedules its own countdown at 1 s, after the skip scheduled one.
  until(1.1);
  EXPECT_TRUE(gc().isInvoking("ShowTimeGo"));
  expectCountdownFrom(1.5);
  // Ending the skip's countdown cancelled the second one: no step at 16 s, play began once.
  until(22.0);
  EXPECT_EQ(modeProbe().calls, 1);
  EXPECT_EQ(whistles().size(), 4u);
  EXPECT_EQ(probe().counter(), 4);
  EXPECT_TRUE(probe().canPlayNow());
  EXPECT_FALSE(gc().isInvoking("ShowTimeGo"));
}

TEST_F(IntroCountdown, AnEarlierSkipMeansNoSkipInThisIntro) {
  Constants::SHOULD_SKIP = true;
  load();
  until(3.0);
  tap(640, 400);
  EXPECT_TRUE(camera().get<sw::PathFollower>()->enabled());
  expectCountdownFrom(16.0);
}

TEST_F(IntroCountdown, SoundOffGivesASilentCountdownOfTheSameLength) {
  rt.prefs().setString(Constants::SOUND, "OFF");
  load();
  until(19.5);
  EXPECT_EQ(probe().counter(), 4);
  EXPECT_TRUE(whistles().empty());
  until(20.0);
  EXPECT_TRUE(probe().canPlayNow());
  EXPECT_EQ(modeProbe().calls, 1);
}

TEST_F(IntroCountdown, PausedTimeHoldsTheCountdown) {
  load();
  until(16.0);
  EXPECT_EQ(probe().counter(), 1);
  rt.setTimeScale(0.0f);
  frames(200);
  EXPECT_EQ(probe().counter(), 1);
  rt.setTimeScale(1.0f);
  seconds(1.0);
  EXPECT_EQ(probe().counter(), 2);
}

TEST_F(IntroCountdown, EditorPointerSkipsAndKicks) {
  rt.platform().editor = true;
  input.setMouseActsAsTouch(false);
  load();
  until(2.0);
  input.pushEvent({sw::InputEventType::MouseDown, 0, {640, 400}, 0});
  rt.frame(kDt);
  EXPECT_TRUE(Constants::SHOULD_SKIP);
  input.pushEvent({sw::InputEventType::MouseUp, 0, {640, 400}, 0});
  until(now() + 5.0);
  ASSERT_TRUE(probe().canPlayNow());
  input.pushEvent({sw::InputEventType::MouseDown, 0, {600, 100}, 0});
  rt.frame(kDt);
  EXPECT_EQ(probe().startPos(), sw::Vec3(600, 100, 0));
  input.pushEvent({sw::InputEventType::MouseMove, 0, {620, 400}, 0});
  input.pushEvent({sw::InputEventType::MouseUp, 0, {620, 400}, 0});
  rt.frame(kDt);
  rt.frame(kDt);
  EXPECT_EQ(probe().endPos(), sw::Vec3(620, 400, 0));
  EXPECT_TRUE(probe().flik());
}

TEST_F(IntroCountdown, WithoutTheEditorTheMouseButtonsAreNotReadAsSuch) {
  // Outside the editor only touches count; the mouse drives them as finger 0.
  input.setMouseActsAsTouch(false);
  load();
  until(2.0);
  input.pushEvent({sw::InputEventType::MouseDown, 0, {640, 400}, 0});
  rt.frame(kDt);
  EXPECT_FALSE(Constants::SHOULD_SKIP);
  EXPECT_TRUE(camera().get<sw::PathFollower>()->enabled());
}

}  // namespace
}  // namespace swtest

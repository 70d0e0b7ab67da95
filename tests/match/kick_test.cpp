// The kick: its gate, the record for the replay, its force, sound and log, the first-kick
// preference, the fourteen swing pushes, and the touch handling around it.

#include <charconv>
#include <limits>

#include "match/shot_math.h"
#include "match_scene.h"
#include "modes/mode_controller.h"

namespace swtest {
namespace {

class Kick : public MatchFixture {
 protected:
  // A match in play: intro skipped, countdown over, first ball on the ground.
  void SetUp() override {
    MatchFixture::SetUp();
    load();
    skipToPlay();
    ASSERT_NE(ball(), nullptr);
  }
  // Replaces the ball in play with a fresh, unkicked one. The last push of a kick acts 0.8 s
  // after it, on whatever ball is in play then: wait for it first.
  void newBall() {
    seconds(1.0);
    if (ball()) rt.scene()->destroy(*ball());
    gc().InstantiateBallRandomly();
    frames(2);
  }
  // The force that the kick of a swipe adds (before the pushes), for a ball standing at z.
  static sw::Vec3 kickForce(sw::Vec2 swipe, float z) {
    return shot::kickForce(shot::clampSwipe(swipe), z);
  }
  static std::string general(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  }
};

TEST_F(Kick, GateTable) {
  struct Case {
    sw::Vec2 from, to;
    bool kicks;
    const char* why;
  };
  const Case cases[] = {
      {{600, 100}, {600, 170}, false, "length exactly 70"},
      {{600, 100}, {600, 171}, true, "length 71 straight up"},
      {{600, 100}, {530, 101}, true, "just over 70 with a rise of 1"},
      {{600, 100}, {671, 100}, false, "no rise"},
      {{600, 300}, {600, 100}, false, "downwards"},
      {{600, 100}, {560, 120}, false, "short and rising"},
      {{100, 50}, {1200, 700}, true, "long diagonal"},
      // Non-finite ends (from input past the float range) must leave the match playable.
      {{600, 100}, {600, std::numeric_limits<float>::infinity()}, false, "up to infinity"},
      {{600, 100}, {std::numeric_limits<float>::infinity(), 400}, false, "sideways to infinity"},
      {{-std::numeric_limits<float>::infinity(), 100}, {600, 400}, false, "from minus infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    newBall();
    const sw::Vec3 before = ballBody().pendingForce();
    swipe(c.from, c.to);
    EXPECT_EQ(probe().flik(), c.kicks);
    if (c.kicks) {
      EXPECT_TRUE(near(ballBody().pendingForce(),
                       kickForce(c.to - c.from, GameController::ball_loc.z), 1e-2f));
      EXPECT_TRUE(gc().boolcammove);
      EXPECT_TRUE(ball()->get<RotateAround>()->enabled());
    } else {
      EXPECT_EQ(ballBody().pendingForce(), before);
      EXPECT_FALSE(gc().boolcammove);
      EXPECT_FALSE(ball()->get<RotateAround>()->enabled());
      // A rejected swipe leaves the ball kickable.
      swipe({600, 100}, {600, 400});
      EXPECT_TRUE(probe().flik());
    }
  }
}

TEST_F(Kick, ASecondSwipeIsIgnoredUntilTheNextBall) {
  swipe({600, 100}, {650, 400});
  ASSERT_TRUE(probe().flik());
  const sw::Vec2 rep = GameController::rep;
  seconds(1.0);  // the kick and its pushes are over
  clearTrace();
  swipe({600, 100}, {300, 700});
  EXPECT_EQ(GameController::rep, rep);
  EXPECT_EQ(ballBody().pendingForce(), sw::Vec3(0.0f));
  EXPECT_TRUE(debugLines().empty());
  newBall();
  EXPECT_FALSE(probe().flik());
  swipe({600, 100}, {300, 700});
  EXPECT_TRUE(probe().flik());
  EXPECT_EQ(GameController::rep, sw::Vec2(-300, 600));
}

TEST_F(Kick, PausedOrOverIgnoresSwipesButTheReleaseHidesTheReplayButton) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "paused" : "over");
    ModeController::isGamePaused = which == 0;
    ModeController::isGameOver = which == 1;
    GameController::rep_button = true;
    swipe({600, 100}, {600, 500});
    EXPECT_FALSE(probe().flik());
    EXPECT_FALSE(GameController::rep_button);
  }
  ModeController::isGamePaused = ModeController::isGameOver = false;
  swipe({600, 100}, {600, 500});
  EXPECT_TRUE(probe().flik());
}

TEST_F(Kick, RecordLogAndForce) {
  probe().setSwing(1, 0.55f);
  // Where the ball stands in the per-frame step of the kick.
  sw::Vec3 at;
  hook().onUpdate = [&] { at = ball()->position(); };
  clearTrace();
  swipe({600, 100}, {900, 1100});
  hook().onUpdate = {};
  ASSERT_TRUE(probe().flik());
  // The record keeps the swipe before clamping.
  EXPECT_EQ(GameController::rep, sw::Vec2(300, 1000));
  EXPECT_EQ(GameController::ball_loc, at);
  EXPECT_EQ(GameController::rep_swingFactor, 0.55f);
  EXPECT_EQ(GameController::rep_swingType, 1);
  // The working force is clamped in place.
  EXPECT_EQ(probe().force(), sw::Vec2(100, 800));
  EXPECT_TRUE(
      near(ballBody().pendingForce(), sw::Vec3(10.0f, 6.0f, at.z / 6.0f + 9.0f) * 400.0f, 1e-2f));

  char where[64];
  std::snprintf(where, sizeof where, "(%.1f, %.1f, %.1f)", double(at.x), double(at.y),
                double(at.z));
  const std::vector<std::string> expected = {
      std::string("(300.0, 1000.0)  ") + where + "  0.55  1",
      "Before   : 10 :: 20 :: " + general(at.z / 6.0f + 9.0f),
  };
  EXPECT_EQ(debugLines(), expected);
}

// A swipe is measured in the 1280x800 reference screen: the same gesture, as a share of the
// screen, kicks the same on every screen, and the gate's 70 is in reference pixels too.
TEST_F(Kick, TheSameGestureKicksTheSameOnEveryScreen) {
  struct Case {
    sw::Vec2 screen, from, to;
    bool kicks;
    sw::Vec2 reference;  // the swipe recorded for the replay
  };
  const Case cases[] = {
      {{1280, 800}, {600, 100}, {650, 400}, true, {50, 300}},
      {{640, 400}, {300, 50}, {325, 200}, true, {50, 300}},
      {{2400, 1080}, {1125, 135}, {1218.75f, 540}, true, {50, 300}},
      {{800, 1280}, {375, 160}, {406.25f, 640}, true, {50, 300}},
      // Long enough in reference pixels only on the small screen, only in screen pixels on
      // the phone.
      {{640, 400}, {300, 50}, {300, 90}, true, {0, 80}},
      {{2400, 1080}, {1200, 100}, {1200, 194}, false, {}},
      {{2400, 1080}, {1200, 100}, {1200, 196}, true, {0, 71.11f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.screen.x << "x" << c.screen.y << " from (" << c.from.x << ", " << c.from.y
                 << ") to (" << c.to.x << ", " << c.to.y << ")");
    newBall();
    rt.setScreenSize(c.screen);
    swipe(c.from, c.to);
    rt.setScreenSize({1280, 800});
    ASSERT_EQ(probe().flik(), c.kicks);
    if (!c.kicks) continue;
    EXPECT_NEAR(GameController::rep.x, c.reference.x, 0.01f);
    EXPECT_NEAR(GameController::rep.y, c.reference.y, 0.01f);
    EXPECT_TRUE(
        near(ballBody().pendingForce(), kickForce(c.reference, GameController::ball_loc.z), 0.5f));
  }
}

TEST_F(Kick, TheBallTemplateRotationOrientsTheKick) {
  rt.scene()->findTemplate("Ball")->setEulerAngles({0.0f, 90.0f, 0.0f});
  swipe({600, 100}, {600, 500});
  const float z = GameController::ball_loc.z / 6.0f + 9.0f;
  // Turned 90 degrees about y, the local forward (+z) points along world +x.
  EXPECT_TRUE(near(ballBody().pendingForce(), sw::Vec3(z, 6.0f, 0.0f) * 400.0f, 1e-1f));
}

TEST_F(Kick, KickSoundPlaysTheSourceClipOnlyWithSoundOn) {
  clearTrace();
  swipe({600, 100}, {600, 500});
  auto* source = camera().get<sw::AudioSource>();
  EXPECT_EQ(source->clip, gc().kick);
  ASSERT_FALSE(sounds().empty());
  EXPECT_EQ(sounds().back().op, "play");
  EXPECT_EQ(sounds().back().clip, "sfx/kick");

  newBall();
  rt.prefs().setString(Constants::SOUND, "OFF");
  clearTrace();
  swipe({600, 100}, {600, 500});
  EXPECT_TRUE(probe().flik());
  EXPECT_TRUE(played("Main Camera").empty());
}

TEST_F(Kick, FirstKickPreferenceIsWrittenOnlyWhenItReadsZero) {
  struct Case {
    const char* mode;
    const char* key;
  };
  for (const Case c : {Case{"TimeAttackMode", "time_attack_mode"},
                       Case{"TargetMode", "target_mode"}, Case{"RandomMode", "random_mode"}}) {
    SCOPED_TRACE(c.mode);
    Constants::CURRENT_MODE = c.mode;
    for (int stored : {-1, 0, 1, 2}) {
      if (stored < 0)
        EXPECT_FALSE(rt.prefs().has(c.key));
      else
        rt.prefs().setInt(c.key, stored);
      newBall();
      swipe({600, 100}, {600, 500});
      ASSERT_TRUE(probe().flik());
      EXPECT_EQ(rt.prefs().getInt(c.key), stored <= 0 ? 1 : stored) << stored;
    }
  }
  // Any other mode text writes nothing.
  Constants::CURRENT_MODE = "CurrentMode";
  clearTrace();
  newBall();
  swipe({600, 100}, {600, 500});
  ASSERT_TRUE(probe().flik());
  EXPECT_TRUE(records("prefs").empty());
}

// Collects the sideways pushes added to the ball, frame by frame, after a kick.
class SwingPushes : public Kick {
 protected:
  struct Push {
    double t;
    float x;
  };
  // Runs `secondsAfter` of fine frames after a kick made now, returning the pushes in order.
  std::vector<Push> kickAndCollect(double secondsAfter,
                                   const std::function<void(double)>& during = {}) {
    swipe({600, 100}, {600, 500});
    EXPECT_TRUE(probe().flik());
    const double kickTime = now();
    std::vector<Push> pushes;
    sw::RigidBody& body = ballBody();
    // The kick's force leaves in the next step; the pushes come later, one per frame here.
    const float fine = 1.0f / 256.0f;
    while (now() < kickTime + secondsAfter) {
      const sw::Vec3 before = body.pendingForce();
      const auto steps = physics.stepCount();
      if (during) during(now() - kickTime);
      rt.frame(fine);
      const sw::Vec3 base = physics.stepCount() != steps ? sw::Vec3(0.0f) : before;
      const float added = body.pendingForce().x - base.x;
      if (added != 0.0f) pushes.push_back({now() - kickTime, added});
    }
    return pushes;
  }
};

TEST_F(SwingPushes, StrengthPoint55InTableOrderAndTime) {
  probe().setSwing(1, 0.55f);
  // Started in table order; they act in delay order, the 0.8 s row last.
  const float inTimeOrder[] = {11, 16, 22, 27, 33, 38, 44, 33, 27, 22, 16, 11, 5, 5};
  const double delays[] = {0.1,  0.12, 0.14, 0.16, 0.18, 0.2,  0.22,
                           0.28, 0.3,  0.32, 0.34, 0.36, 0.38, 0.8};
  const auto pushes = kickAndCollect(1.0);
  ASSERT_EQ(pushes.size(), 14u);
  for (size_t i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pushes[i].x, inTimeOrder[i]);
    EXPECT_NEAR(pushes[i].t, delays[i], 1.0 / 256.0 + 1e-6);
  }
}

TEST_F(SwingPushes, DirectionZeroPushesTowardsNegativeX) {
  probe().setSwing(0, 3.0f);
  const auto pushes = kickAndCollect(1.0);
  ASSERT_EQ(pushes.size(), 14u);
  float total = 0;
  for (const Push& p : pushes) {
    EXPECT_LT(p.x, 0.0f);
    total += p.x;
  }
  // Multipliers add up to 570.
  EXPECT_EQ(total, -1710.0f);
}

TEST_F(SwingPushes, StrengthZeroPushesNothing) {
  probe().setSwing(1, 0.0f);
  EXPECT_TRUE(kickAndCollect(1.0).empty());
}

TEST_F(SwingPushes, EachPushReadsTheSwingWhenItActs) {
  probe().setSwing(1, 1.0f);
  // Half-way through, the swing direction of the ball in play flips.
  const auto pushes = kickAndCollect(1.0, [this](double since) {
    if (since >= 0.25) probe().setSwing(0, 2.0f);
  });
  ASSERT_EQ(pushes.size(), 14u);
  for (const Push& p : pushes) EXPECT_EQ(p.x > 0, p.t < 0.25) << p.t;
  // The size was fixed at the kick: the last push is still 1.0 * 10.
  EXPECT_EQ(pushes.back().x, -10.0f);
}

TEST_F(SwingPushes, PausedPushesWaitForTheResume) {
  probe().setSwing(1, 1.0f);
  swipe({600, 100}, {600, 500});
  rt.setTimeScale(0.0f);
  frames(100);
  EXPECT_EQ(ballBody().pendingForce().x, 0.0f);
  rt.setTimeScale(1.0f);
  float seen = 0;
  for (int i = 0; i < 64; ++i) {
    const auto steps = physics.stepCount();
    const sw::Vec3 before = ballBody().pendingForce();
    rt.frame(1.0f / 256.0f);
    seen += ballBody().pendingForce().x - (physics.stepCount() != steps ? 0.0f : before.x);
  }
  EXPECT_GT(seen, 0.0f);
}

class KickBeforePlay : public MatchFixture {};

TEST_F(KickBeforePlay, AReleaseWithoutARecordedPressUsesTheLastStart) {
  load();
  tap(640, 400);  // skips the intro; the countdown ends about 5 s later
  until(3.0);
  // The finger goes down during the countdown, so no start is recorded...
  press(900, 50);
  rt.frame(kDt);
  until(7.0);
  ASSERT_TRUE(probe().canPlayNow());
  EXPECT_EQ(probe().startPos(), sw::Vec3(0.0f));
  // ...and the release measures from the bottom-left corner of a new match.
  move(500, 300);
  rt.frame(kDt);
  release(500, 300);
  rt.frame(kDt);
  EXPECT_TRUE(probe().flik());
  EXPECT_EQ(GameController::rep, sw::Vec2(500, 300));
}

TEST_F(Kick, OnlyTheFirstFingerCounts) {
  input.pushEvent({sw::InputEventType::TouchDown, 0, {600, 100}, 0});
  rt.frame(kDt);
  input.pushEvent({sw::InputEventType::TouchDown, 1, {100, 100}, 0});
  rt.frame(kDt);
  input.pushEvent({sw::InputEventType::TouchMove, 1, {100, 700}, 0});
  rt.frame(kDt);
  input.pushEvent({sw::InputEventType::TouchUp, 1, {100, 700}, 0});
  rt.frame(kDt);
  rt.frame(kDt);
  EXPECT_FALSE(probe().flik());
  EXPECT_EQ(probe().startPos(), sw::Vec3(600, 100, 0));
  input.pushEvent({sw::InputEventType::TouchMove, 0, {600, 400}, 0});
  rt.frame(kDt);
  input.pushEvent({sw::InputEventType::TouchUp, 0, {600, 400}, 0});
  rt.frame(kDt);
  EXPECT_TRUE(probe().flik());
  EXPECT_EQ(GameController::rep, sw::Vec2(0, 300));
}

class BackKey : public MatchFixture {};

// Pressed in a paused match (time scale 0), it must not leave the menu's waits standing still.
TEST_F(BackKey, OnAndroidLoadsTheMenuWithTheTimeScaleBackToOne) {
  rt.registerScene("Main Menu", [](sw::Scene&) {});
  load();
  rt.platform().android = true;
  rt.setTimeScale(0.0f);
  input.pushEvent({sw::InputEventType::Key, 0, {0, 0}, sw::kKeyBack});
  frames(2);
  EXPECT_EQ(rt.sceneName(), "Main Menu");
  EXPECT_EQ(rt.time().timeScale, 1.0f);
}

TEST_F(BackKey, ElsewhereDoesNothing) {
  rt.registerScene("Main Menu", [](sw::Scene&) {});
  load();
  input.pushEvent({sw::InputEventType::Key, 0, {0, 0}, sw::kKeyBack});
  frames(2);
  EXPECT_EQ(rt.sceneName(), "Match");
}

}  // namespace
}  // namespace swtest

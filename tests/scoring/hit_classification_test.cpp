// HowBouncy's creation, contact and trigger steps, and the score award at the start of
// GameController's per-frame step.

#include "match_scene.h"

namespace swtest {
namespace {

// Volumes and bodies the ball can meet, each alone in its own lane across the pitch.
struct Lane {
  const char* name;
  bool trigger;
  float x;
};
constexpr Lane kLanes[] = {
    {"miss", true, -40},        {"TargetLarge", true, -30}, {"TargetMedium", true, -20},
    {"TargetSmall", true, -10}, {"Goal", true, 10},         {"TargetClock", true, 20},
    {"Plus_ten", true, 30},     {"Other", true, 40},        {"velk", false, 50},
    {"Cylinder001", false, 60}, {"Wall", false, 70},
};
constexpr float kLaneZ = 36.0f;

class Hits : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    load([](sw::Scene& s) {
      for (const Lane& l : kLanes) {
        sw::SceneObject& o = s.create(l.name);
        o.setPosition({l.x, 1.0f, kLaneZ});
        auto& box = o.add<sw::BoxCollider>(sw::Vec3(2.0f, 2.0f, 0.3f));
        box.isTrigger = l.trigger;
      }
      // Two volumes back to back, crossed in one step by a fast ball.
      auto pair = [&s](const char* first, const char* second, float x) {
        sw::SceneObject& a = s.create(first);
        a.setPosition({x, 1.0f, kLaneZ});
        a.add<sw::BoxCollider>(sw::Vec3(2.0f, 2.0f, 0.3f)).isTrigger = true;
        sw::SceneObject& b = s.create(second);
        b.setPosition({x, 1.0f, kLaneZ + 0.5f});
        b.add<sw::BoxCollider>(sw::Vec3(2.0f, 2.0f, 0.3f)).isTrigger = true;
      };
      pair("miss", "TargetLarge", -80);
      pair("TargetLarge", "miss", -70);
      pair("miss", "Goal", -60);
    });
    tap(640, 400);
    until(1.0 + kDt);  // the first ball has had its creation step
    ASSERT_NE(ball(), nullptr);
    hook().onUpdate = [this] { watch(); };
  }

  // What the per-frame steps after GameController's saw, frame by frame.
  struct Seen {
    int oioi = 0, miss = 0, istarget = 0, isclok = 0;
    int missAndTarget = 0, missAndGoal = 0;
    int ballsThisFrame = 0, destroyedThisFrame = 0;  // in the last frame that saw a flag
  } seen;
  void watch() {
    using HB = HowBouncy;
    seen.oioi += HB::oioi;
    seen.miss += HB::miss;
    seen.istarget += HB::istarget;
    seen.isclok += HB::isclok;
    seen.missAndTarget += HB::miss && HB::istarget;
    seen.missAndGoal += HB::miss && HB::oioi;
    if (HB::oioi || HB::miss || HB::istarget || HB::isclok) {
      seen.ballsThisFrame = seen.destroyedThisFrame = 0;
      for (auto& o : rt.scene()->objects())
        if (o->name() == "Ball") {
          ++seen.ballsThisFrame;
          seen.destroyedThisFrame += o->destroyRequested();
        }
    }
  }

  // Sends the ball in play flying along +z, weightless, towards the lane at x.
  void fire(float x, float speed = 20.0f, float startZ = kLaneZ - 2.0f) {
    ballBody().useGravity = false;
    ball()->setPosition({x, 1.0f, startZ});
    ballBody().setVelocity({0.0f, 0.0f, speed});
  }
  // Runs frames until one of the counters moves (or 2 s pass).
  void untilCounted() {
    const int before =
        HowBouncy::tar_count + HowBouncy::mis_count + HowBouncy::gol_count + HowBouncy::clok_count;
    const double end = now() + 2.0;
    while (now() < end && HowBouncy::tar_count + HowBouncy::mis_count + HowBouncy::gol_count +
                                  HowBouncy::clok_count ==
                              before)
      rt.frame(kDt);
  }
  sw::SceneObject& named(const char* name) { return *rt.scene()->find(name); }
  int popups() {
    int n = 0;
    for (const char* p : {"GoalPopup", "MissPopup", "Popup100", "Popup500", "Popup1000", "Popup10"})
      n += count(p);
    return n;
  }
};

TEST_F(Hits, CreationClearsOutcomeAndCountersButKeepsTheSize) {
  HowBouncy::oioi = HowBouncy::miss = HowBouncy::istarget = HowBouncy::isclok = true;
  HowBouncy::tar_count = HowBouncy::mis_count = HowBouncy::gol_count = HowBouncy::clok_count = 5;
  HowBouncy::large = HowBouncy::med = HowBouncy::small = false;
  HowBouncy::med = true;
  hook().onUpdate = {};
  rt.scene()->destroy(*ball());
  gc().InstantiateBallRandomly();
  rt.frame(kDt);
  EXPECT_FALSE(HowBouncy::oioi || HowBouncy::miss || HowBouncy::istarget || HowBouncy::isclok);
  EXPECT_EQ(
      HowBouncy::tar_count + HowBouncy::mis_count + HowBouncy::gol_count + HowBouncy::clok_count,
      0);
  EXPECT_TRUE(HowBouncy::med);
  EXPECT_FALSE(HowBouncy::large || HowBouncy::small);
  EXPECT_EQ(ball()->get<sw::SphereCollider>()->material.bounciness, 0.6f);
}

TEST_F(Hits, EachKindOfTouchAloneTable) {
  struct Case {
    const char* name;
    const char* popup;  // nullptr: none
    bool* flag;
    int points;
    int* counter;
  };
  const Case cases[] = {
      {"miss", "MissPopup", &HowBouncy::miss, 0, &HowBouncy::mis_count},
      {"TargetLarge", "Popup100", &HowBouncy::istarget, 100, &HowBouncy::tar_count},
      {"TargetMedium", "Popup500", &HowBouncy::istarget, 500, &HowBouncy::tar_count},
      {"TargetSmall", "Popup1000", &HowBouncy::istarget, 1000, &HowBouncy::tar_count},
      {"Goal", "GoalPopup", &HowBouncy::oioi, 10, &HowBouncy::gol_count},
      // The clock and the bonus object score the size of the last target (small, above).
      {"TargetClock", "Popup10", &HowBouncy::isclok, 1000, &HowBouncy::clok_count},
      {"Plus_ten", "Popup10", &HowBouncy::isclok, 1000, &HowBouncy::clok_count},
      {"velk", "MissPopup", &HowBouncy::miss, 0, &HowBouncy::mis_count},
      {"Cylinder001", "MissPopup", &HowBouncy::miss, 0, &HowBouncy::mis_count},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float x = 0;
    for (const Lane& l : kLanes)
      if (std::string(l.name) == c.name) x = l.x;
    const int score = GameController::score;
    const int popupsBefore = count(c.popup);
    sw::SceneObject* shot = ball();
    GameController::rep_button = false;
    seen = {};
    fire(x);
    untilCounted();
    ASSERT_EQ(*c.counter, 1);
    const double counted = now();
    EXPECT_EQ(count(c.popup), popupsBefore + 1);
    // The flag waits two seconds; then the next frame's award replaces the ball.
    until(counted + 2.0 - 2 * kDt);
    EXPECT_FALSE(*c.flag);
    EXPECT_EQ(ball(), shot);
    until(counted + 2.0 + 2 * kDt);
    EXPECT_NE(ball(), shot);
    EXPECT_NE(ball(), nullptr);
    EXPECT_EQ(GameController::score, score + c.points);
    EXPECT_TRUE(GameController::rep_button);
    // Seen by the steps after GameController's in exactly one frame.
    EXPECT_EQ(seen.oioi + seen.miss + seen.istarget + seen.isclok, 1);
    until(now() + 0.5);
  }
}

TEST_F(Hits, TargetsSetExactlyOneSizeFlag) {
  for (const char* name : {"TargetLarge", "TargetSmall", "TargetMedium"}) {
    SCOPED_TRACE(name);
    rt.dispatchTrigger(*ball(), named(name));
    EXPECT_EQ(HowBouncy::large, std::string(name) == "TargetLarge");
    EXPECT_EQ(HowBouncy::small, std::string(name) == "TargetSmall");
    EXPECT_EQ(HowBouncy::med, std::string(name) == "TargetMedium");
    // A new ball, so the next target counts.
    rt.scene()->destroy(*ball());
    gc().InstantiateBallRandomly();
    rt.frame(kDt);
  }
}

TEST_F(Hits, ClockScoresTheLastTargetSizeOrNothing) {
  struct Case {
    bool large, med, small;
    int points;
  };
  for (const Case c : {Case{false, false, false, 0}, Case{true, false, false, 100},
                       Case{false, true, false, 500}, Case{false, false, true, 1000}}) {
    HowBouncy::large = c.large;
    HowBouncy::med = c.med;
    HowBouncy::small = c.small;
    const int score = GameController::score;
    rt.dispatchTrigger(*ball(), named("TargetClock"));
    seconds(2.2);
    EXPECT_EQ(GameController::score - score, c.points);
  }
}

TEST_F(Hits, UnknownNamesDoNothing) {
  ballBody().useGravity = false;
  ballBody().setVelocity({0.0f, 6.0f, 0.0f});
  rt.dispatchTrigger(*ball(), named("Other"));
  rt.dispatchContact(*ball(), named("Wall"));
  rt.dispatchContact(*ball(), named("Goal"));  // a contact, not a trigger, with a volume name
  EXPECT_EQ(ballBody().velocity(), sw::Vec3(0.0f, 6.0f, 0.0f));
  EXPECT_EQ(
      HowBouncy::tar_count + HowBouncy::mis_count + HowBouncy::gol_count + HowBouncy::clok_count,
      0);
  EXPECT_EQ(popups(), 0);
  seconds(2.5);
  EXPECT_EQ(seen.oioi + seen.miss + seen.istarget + seen.isclok, 0);
}

TEST_F(Hits, GoalStructureDividesTheVelocityBySixEveryTime) {
  ballBody().useGravity = false;
  ballBody().setVelocity({6.0f, 12.0f, 36.0f});
  rt.dispatchContact(*ball(), named("Cylinder001"));
  EXPECT_TRUE(near(ballBody().velocity(), {1.0f, 2.0f, 6.0f}, 1e-5f));
  EXPECT_EQ(HowBouncy::mis_count, 1);
  EXPECT_EQ(count("MissPopup"), 1);
  // Again: slowed again, the miss no longer counted.
  rt.dispatchContact(*ball(), named("velk"));
  EXPECT_TRUE(near(ballBody().velocity(), {1.0f / 6, 2.0f / 6, 1.0f}, 1e-5f));
  EXPECT_EQ(HowBouncy::mis_count, 2);
  EXPECT_EQ(count("MissPopup"), 1);
  // After a counted goal, and during a replay, it still slows the ball.
  rt.dispatchTrigger(*ball(), named("Goal"));
  GameController::isreplay = true;
  ballBody().setVelocity({0.0f, 0.0f, 6.0f});
  rt.dispatchContact(*ball(), named("velk"));
  EXPECT_TRUE(near(ballBody().velocity(), {0.0f, 0.0f, 1.0f}, 1e-5f));
}

TEST_F(Hits, ARealShotIntoTheNetIsSlowedAndCountedAsAMiss) {
  fire(50.0f, 24.0f);
  untilCounted();
  EXPECT_EQ(HowBouncy::mis_count, 1);
  EXPECT_LT(glm::length(ballBody().velocity()), 24.0f / 6.0f + 0.5f);
}

TEST_F(Hits, FrameThenGoalWithinTwoSecondsIsAMissWithoutPoints) {
  const int score = GameController::score;
  sw::SceneObject* shot = ball();
  rt.dispatchContact(*ball(), named("Cylinder001"));
  seconds(0.5);
  rt.dispatchTrigger(*ball(), named("Goal"));
  EXPECT_EQ(count("MissPopup"), 1);
  EXPECT_EQ(count("GoalPopup"), 1);
  seconds(1.5 + 2 * kDt);
  EXPECT_NE(ball(), shot);
  EXPECT_EQ(GameController::score, score);
  EXPECT_EQ(seen.miss, 1);
  seconds(2.0);
  EXPECT_EQ(seen.oioi, 0);
  EXPECT_EQ(GameController::score, score);
}

TEST_F(Hits, GoalThenFrameSlowsTheBallAndScoresTen) {
  const int score = GameController::score;
  rt.dispatchTrigger(*ball(), named("Goal"));
  ballBody().useGravity = false;
  ballBody().setVelocity({0.0f, 0.0f, 12.0f});
  seconds(0.5);
  const sw::Vec3 v = ballBody().velocity();
  rt.dispatchContact(*ball(), named("Cylinder001"));
  EXPECT_TRUE(near(ballBody().velocity(), v / 6.0f, 1e-5f));
  EXPECT_EQ(HowBouncy::mis_count, 0);
  EXPECT_EQ(count("MissPopup"), 0);
  seconds(1.6);
  EXPECT_EQ(GameController::score, score + 10);
  EXPECT_EQ(seen.oioi, 1);
  EXPECT_EQ(seen.miss, 0);
}

TEST_F(Hits, SecondTargetOrSameTargetAgainDoesNothing) {
  const int score = GameController::score;
  rt.dispatchTrigger(*ball(), named("TargetSmall"));
  rt.dispatchTrigger(*ball(), named("TargetLarge"));
  rt.dispatchTrigger(*ball(), named("TargetSmall"));
  EXPECT_EQ(HowBouncy::tar_count, 3);
  EXPECT_EQ(popups(), 1);
  EXPECT_TRUE(HowBouncy::small);
  EXPECT_FALSE(HowBouncy::large);
  // Goal and clock are blocked by the counted target.
  rt.dispatchTrigger(*ball(), named("Goal"));
  rt.dispatchTrigger(*ball(), named("TargetClock"));
  rt.dispatchTrigger(*ball(), named("miss"));
  EXPECT_EQ(HowBouncy::gol_count + HowBouncy::clok_count + HowBouncy::mis_count, 0);
  seconds(2.2);
  EXPECT_EQ(GameController::score, score + 1000);
  EXPECT_EQ(seen.istarget, 1);
  EXPECT_EQ(seen.oioi + seen.isclok + seen.miss, 0);
}

// Once a goal, a target or the clock has counted, no later trigger of another kind counts: no
// popup, no size change, no other flag, and the shot scores what the first touch scored.
TEST_F(Hits, ACountedOutcomeBlocksEveryLaterKindTable) {
  struct Case {
    const char* first;
    int* counter;
    int Seen::*raised;
    int points;
  };
  // Small is the size left from before, so a blocked target would show as a change of size
  // and the clock scores it.
  const Case cases[] = {
      {"Goal", &HowBouncy::gol_count, &Seen::oioi, 10},
      {"TargetLarge", &HowBouncy::tar_count, &Seen::istarget, 100},
      {"TargetClock", &HowBouncy::clok_count, &Seen::isclok, 1000},
  };
  const char* later[] = {"TargetLarge", "TargetMedium", "TargetSmall", "Goal",
                         "TargetClock", "Plus_ten",     "miss"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    HowBouncy::large = HowBouncy::med = false;
    HowBouncy::small = true;
    const int score = GameController::score;
    const int popupsBefore = popups();
    seen = {};
    rt.dispatchTrigger(*ball(), named(c.first));
    ASSERT_EQ(*c.counter, 1);
    const bool large = HowBouncy::large, med = HowBouncy::med, small = HowBouncy::small;
    for (const char* other : later)
      if (std::string(other) != c.first) rt.dispatchTrigger(*ball(), named(other));
    // A repeat of the same kind only counts up its own counter (and does nothing else).
    EXPECT_EQ(HowBouncy::tar_count + HowBouncy::mis_count + HowBouncy::gol_count +
                  HowBouncy::clok_count - *c.counter,
              0)
        << "a touch of another kind was counted";
    EXPECT_EQ(popups(), popupsBefore + 1);
    EXPECT_EQ(HowBouncy::large, large);
    EXPECT_EQ(HowBouncy::med, med);
    EXPECT_EQ(HowBouncy::small, small);
    seconds(2.2);
    EXPECT_EQ(seen.oioi + seen.miss + seen.istarget + seen.isclok, 1);
    EXPECT_EQ(seen.*c.raised, 1);
    EXPECT_EQ(GameController::score, score + c.points);
    // The award has replaced the ball: the next case starts on a fresh one.
    ASSERT_NE(ball(), nullptr);
    seconds(0.5);
  }
}

TEST_F(Hits, MissThenTargetInOneStepScoresOnceAndReplacesTwice) {
  const int score = GameController::score;
  fire(-80.0f, 60.0f, kLaneZ - 1.5f);
  untilCounted();
  ASSERT_EQ(HowBouncy::mis_count, 1);
  ASSERT_EQ(HowBouncy::tar_count, 1);
  EXPECT_EQ(count("MissPopup"), 1);
  EXPECT_EQ(count("Popup100"), 1);
  seconds(2.1);
  EXPECT_EQ(seen.missAndTarget, 1);
  EXPECT_EQ(GameController::score, score + 100);
  // The shot's ball and the ball the target award spawned both went in that frame.
  EXPECT_EQ(seen.ballsThisFrame, 3);
  EXPECT_EQ(seen.destroyedThisFrame, 2);
  rt.frame(kDt);
  EXPECT_EQ(count("Ball"), 1);
}

TEST_F(Hits, TargetThenMissInOneStepCountsNoMiss) {
  const int score = GameController::score;
  fire(-70.0f, 60.0f, kLaneZ - 1.5f);
  untilCounted();
  rt.frame(kDt);
  EXPECT_EQ(HowBouncy::tar_count, 1);
  EXPECT_EQ(HowBouncy::mis_count, 0);
  EXPECT_EQ(count("MissPopup"), 0);
  seconds(2.1);
  EXPECT_EQ(seen.istarget, 1);
  EXPECT_EQ(seen.miss, 0);
  EXPECT_EQ(GameController::score, score + 100);
}

TEST_F(Hits, MissThenGoalInOneStepScoresTenAndReplacesOnce) {
  const int score = GameController::score;
  fire(-60.0f, 60.0f, kLaneZ - 1.5f);
  untilCounted();
  ASSERT_EQ(HowBouncy::mis_count, 1);
  ASSERT_EQ(HowBouncy::gol_count, 1);
  seconds(2.1);
  EXPECT_EQ(seen.missAndGoal, 1);
  EXPECT_EQ(GameController::score, score + 10);
  EXPECT_EQ(seen.ballsThisFrame, 2);
  EXPECT_EQ(seen.destroyedThisFrame, 1);
}

TEST_F(Hits, DuringAReplayNoPopupNoPointsNoSizeButTheBallIsReplaced) {
  for (const char* name : {"Goal", "TargetSmall", "miss"}) {
    SCOPED_TRACE(name);
    HowBouncy::large = true;
    HowBouncy::small = HowBouncy::med = false;
    GameController::isreplay = true;
    GameController::rep_button = false;
    const int score = GameController::score;
    sw::SceneObject* shot = ball();
    rt.dispatchTrigger(*ball(), named(name));
    EXPECT_EQ(popups(), 0);
    EXPECT_TRUE(HowBouncy::large);
    EXPECT_FALSE(HowBouncy::small);
    seconds(2.1);
    EXPECT_NE(ball(), shot);
    EXPECT_EQ(GameController::score, score);
    EXPECT_TRUE(GameController::rep_button);
    EXPECT_FALSE(GameController::isreplay);
  }
}

TEST_F(Hits, APendingFlagWaitsWhileTheGameIsPaused) {
  rt.dispatchTrigger(*ball(), named("Goal"));
  seconds(1.0);
  rt.setTimeScale(0.0f);
  frames(200);
  EXPECT_FALSE(HowBouncy::oioi);
  EXPECT_EQ(seen.oioi, 0);
  rt.setTimeScale(1.0f);
  seconds(0.9);
  EXPECT_EQ(seen.oioi, 0);
  seconds(0.2);
  EXPECT_EQ(seen.oioi, 1);
}

TEST_F(Hits, AReplacedBallsPendingFlagNeverRises) {
  rt.dispatchTrigger(*ball(), named("TargetLarge"));
  seconds(0.5);
  rt.scene()->destroy(*ball());
  gc().InstantiateBallRandomly();
  seconds(3.0);
  EXPECT_EQ(seen.istarget, 0);
}

}  // namespace
}  // namespace swtest

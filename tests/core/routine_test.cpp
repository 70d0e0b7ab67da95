// Timed routines: first steps at once, waits in game time, time scale 0, and the end of a
// routine with its object.

#include <gtest/gtest.h>

#include "recorder.h"

namespace {

// Runs coroutine routines frame by frame to check when they resume and when their coroutine frames
// are freed. Waiter journals the frame number around a timed wait and a one-frame wait, and the
// Marker inside its coroutine bumps a counter on destruction. Creating a TestWorld already runs
// frame 0, so n further steps end at frame n. Journals and counters are declared before the world,
// so they outlive the behaviours pointing at them.
struct Marker {
  int* destroyed;
  ~Marker() { ++*destroyed; }
};

class Waiter : public sw::BehaviourOf<Waiter> {
 public:
  Journal* journal = nullptr;
  float seconds = 1.0f;
  int* framesDestroyed = nullptr;
  bool startAtCreation = true;

  void start() override {
    if (startAtCreation) startRoutine(run());
  }
  sw::Routine run() {
    // Stands in for a missing counter. Declared before the marker, it is still alive when the
    // marker's destructor writes to it.
    int dummy = 0;
    Marker m{framesDestroyed ? framesDestroyed : &dummy};
    journal->add("before " + std::to_string(time().frameCount));
    co_await sw::wait(seconds);
    journal->add("after " + std::to_string(time().frameCount));
    co_await sw::nextFrame();
    journal->add("next " + std::to_string(time().frameCount));
  }
};

// The fields can be set after add because start waits for the world's first frame; run() uses
// journal without a null check.
Waiter& addWaiter(sw::Scene& s, Journal& j, float seconds) {
  auto& w = s.create("waiter").add<Waiter>();
  w.journal = &j;
  w.seconds = seconds;
  return w;
}

TEST(Routine, StepsBeforeTheFirstWaitRunAtOnce) {
  Journal j;
  TestWorld w([&](sw::Scene& s) { addWaiter(s, j, 1.0f); });
  ASSERT_EQ(j.lines.size(), 1u);
  EXPECT_EQ(j.lines[0], "before 0");
}

TEST(Routine, WaitEndsInTheFirstFrameItsTimeHasPassed) {
  // Frame 0 starts the wait at game time 0; frame k has game time k/60.
  struct Case {
    float seconds;
    const char* resumed;
  };
  // 0.02 s lies between 1/60 (0.0167) and 2/60 (0.0333), so it resumes in frame 2.
  const Case cases[] = {
      {1.0f, "after 60"}, {0.5f, "after 30"}, {0.02f, "after 2"}, {0.001f, "after 1"}};
  for (const Case& c : cases) {
    Journal j;
    TestWorld w([&](sw::Scene& s) { addWaiter(s, j, c.seconds); });
    w.steps(70);
    EXPECT_GE(j.indexOf(c.resumed), 0) << "wait " << c.seconds;
  }
}

TEST(Routine, ZeroWaitNeverEndsInTheFrameThatStartedIt) {
  Journal j;
  TestWorld w([&](sw::Scene& s) { addWaiter(s, j, 0.0f); });
  EXPECT_EQ(j.indexOf("after 0"), -1);
  w.step();
  EXPECT_GE(j.indexOf("after 1"), 0);
  w.step();
  EXPECT_GE(j.indexOf("next 2"), 0);
}

TEST(Routine, TimeScaleZeroHoldsAWaitAndResumeContinuesIt) {
  Journal j;
  TestWorld w([&](sw::Scene& s) { addWaiter(s, j, 0.5f); });
  w.steps(15);  // a quarter of a second
  w.runtime.setTimeScale(0);
  w.steps(600);
  EXPECT_EQ(j.lines.size(), 1u);
  w.runtime.setTimeScale(1);
  // The 600 held frames added no game time, so 15 + 14 frames make 29/60 s, one frame short of the
  // wait.
  w.steps(14);
  EXPECT_EQ(j.lines.size(), 1u);
  w.step();  // game time reaches 0.5 s
  EXPECT_EQ(j.lines.size(), 2u);
}

TEST(Routine, EndsWithItsObjectMidWait) {
  Journal j;
  int destroyedFrames = 0;
  TestWorld w([&](sw::Scene& s) {
    auto& waiter = addWaiter(s, j, 1.0f);
    waiter.framesDestroyed = &destroyedFrames;
  });
  w.steps(30);
  w.scene().destroy(*w.scene().find("waiter"));
  w.step();
  // The coroutine frame went with the object, and its remaining steps never ran.
  EXPECT_EQ(destroyedFrames, 1);
  // Long enough to pass the one-second wait, so a surviving routine would have added its second
  // line.
  w.steps(60);
  EXPECT_EQ(j.lines.size(), 1u);
}

TEST(Routine, EndsWhenTheSceneUnloads) {
  Journal j;
  int destroyedFrames = 0;
  TestWorld w([&](sw::Scene& s) {
    auto& waiter = addWaiter(s, j, 1.0f);
    waiter.framesDestroyed = &destroyedFrames;
  });
  w.runtime.reloadScene();
  w.step();
  // A waiter built by the reload is still in its own one-second wait, so it cannot add to the
  // count.
  EXPECT_EQ(destroyedFrames, 1);
}

TEST(Routine, ManyRoutinesOnOneBehaviourKeepTheirOwnDelays) {
  Journal j;
  class Pusher : public sw::BehaviourOf<Pusher> {
   public:
    Journal* journal = nullptr;
    void start() override {
      // The starting order differs from the order of the delays, so the journal shows which of the
      // two decides.
      for (float d : {0.3f, 0.1f, 0.2f}) startRoutine(push(d));
    }
    sw::Routine push(float delay) {
      co_await sw::wait(delay);
      journal->add("push " + std::to_string(int(delay * 10 + 0.5f)));
    }
  };
  TestWorld w([&](sw::Scene& s) { s.create("p").add<Pusher>().journal = &j; });
  w.steps(30);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"push 1", "push 2", "push 3"}));
}

}  // namespace

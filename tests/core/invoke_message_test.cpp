// Invocations by method name and messages.

#include <gtest/gtest.h>

#include "platform/core/invoke_scheduler.h"
#include "recorder.h"

namespace {

// Tests calls scheduled by method name and messages sent by name to an object. Ticker notes the
// frame number of each Tick and Tock, and TickerWorld steps once so that a test schedules from
// frame 0. Steps then advance game time by a sixtieth of a second each, so a delay in seconds can
// be checked as an exact frame. The message tests use Recorder behaviours that write to a shared
// Journal, and read the trace records as well.
class Ticker : public sw::BehaviourOf<Ticker> {
 public:
  std::vector<std::int64_t> ticks, tocks;
  void Tick() { ticks.push_back(time().frameCount); }
  void Tock() { tocks.push_back(time().frameCount); }
  void StopAll() { cancelInvoke(); }
  // Names given to invoke are looked up here, so a method left out of the table can't be
  // scheduled. The table is static because the returned span only points at it.
  std::span<const sw::Method> methods() const override {
    static const sw::Method table[] = {SW_METHOD(Ticker, Tick), SW_METHOD(Ticker, Tock),
                                       SW_METHOD(Ticker, StopAll)};
    return table;
  }
};

struct TickerWorld : TestWorld {
  Ticker* ticker = nullptr;
  // The base constructor runs before ticker's nullptr initializer, so a pointer set by the lambda
  // during it would be wiped. The step in the body comes after both.
  TickerWorld()
      : TestWorld([this](sw::Scene& s) { ticker = &s.create("ticker").add<Ticker>(); }, false) {
    step();
  }
};

TEST(Invoke, RepeatingCallsFollowFirstDelayThenPeriod) {
  TickerWorld w;
  w.ticker->invokeRepeating("Tick", 0.5f, 0.25f);  // at game time 0 (frame 0)
  // 0.5 s is 30 frames and 0.25 s is 15, so the fifth call falls exactly on the last step, frame
  // 90.
  w.steps(90);
  EXPECT_EQ(w.ticker->ticks, (std::vector<std::int64_t>{30, 45, 60, 75, 90}));
}

TEST(Invoke, ZeroFirstDelayCallsAtTheNextTimerStep) {
  TickerWorld w;
  w.ticker->invokeRepeating("Tick", 0.0f, 1.0f);
  w.step();
  ASSERT_EQ(w.ticker->ticks.size(), 1u);
  EXPECT_EQ(w.ticker->ticks[0], 1);
}

TEST(Invoke, DelayedCallHappensOnce) {
  TickerWorld w;
  w.ticker->invoke("Tick", 0.1f);
  // 0.1 s is 6 frames; the other 114 steps would expose a repeat.
  w.steps(120);
  EXPECT_EQ(w.ticker->ticks, (std::vector<std::int64_t>{6}));
}

TEST(Invoke, CancelByNameLeavesTheOthers) {
  TickerWorld w;
  w.ticker->invokeRepeating("Tick", 0.0f, 0.1f);
  w.ticker->invokeRepeating("Tock", 0.0f, 0.1f);
  w.steps(12);
  w.ticker->cancelInvoke("Tick");
  EXPECT_FALSE(w.ticker->isInvoking("Tick"));
  EXPECT_TRUE(w.ticker->isInvoking("Tock"));
  const size_t ticks = w.ticker->ticks.size();
  w.steps(30);
  EXPECT_EQ(w.ticker->ticks.size(), ticks);
  // Both schedules were identical, so Tock can only be ahead if it kept running after the cancel.
  EXPECT_GT(w.ticker->tocks.size(), ticks);
}

TEST(Invoke, CancelAllFromInsideAnInvocationEndsEveryOne) {
  TickerWorld w;
  w.ticker->invokeRepeating("Tick", 0.0f, 0.1f);
  w.ticker->invokeRepeating("StopAll", 0.25f, 1.0f);
  w.ticker->invokeRepeating("Tick", 0.05f, 0.1f);
  w.steps(60);
  // StopAll first runs at 0.25 s, frame 15. A Tick in that same frame is allowed, since it may
  // come before StopAll.
  for (auto f : w.ticker->ticks) EXPECT_LE(f, 15);
  EXPECT_FALSE(w.ticker->isInvoking("Tick"));
}

TEST(Invoke, StopsAtTimeScaleZero) {
  TickerWorld w;
  w.ticker->invokeRepeating("Tick", 0.1f, 0.1f);
  // Steps still run, but game time stands still, so the 0.1 s delay never elapses.
  w.runtime.setTimeScale(0);
  w.steps(120);
  EXPECT_TRUE(w.ticker->ticks.empty());
}

TEST(Invoke, EndsWithTheObject) {
  TickerWorld w;
  w.ticker->invokeRepeating("Tick", 0.1f, 0.1f);
  w.scene().destroy(w.ticker->object());
  w.steps(30);
  // The count covers the whole runtime, so the entry must be removed, not merely skipped.
  EXPECT_EQ(w.runtime.invocations().count(), 0u);
}

TEST(Invoke, UnknownMethodWarnsAndSchedulesNothing) {
  TickerWorld w;
  w.ticker->invokeRepeating("Nope", 0.0f, 1.0f);
  EXPECT_EQ(w.runtime.invocations().count(), 0u);
  auto logs = w.records("log");
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back()["text"].get<std::string>().find("Nope"), std::string::npos);
}

TEST(Message, ReachesEveryBehaviourOfTheTargetWithItsArgument) {
  Journal j;
  TestWorld w([&](sw::Scene& s) {
    auto& o = s.create("target");
    for (const char* l : {"first", "second"}) {
      auto& r = o.add<Recorder>();
      r.journal = &j;
      r.label = l;
    }
  });
  auto& target = *w.scene().find("target");
  EXPECT_TRUE(w.runtime.sendMessage(target, "Echo", "10"));
  EXPECT_GE(j.indexOf("first.Echo:10"), 0);
  EXPECT_GE(j.indexOf("second.Echo:10"), 0);
  auto msgs = w.records("message");
  // Two behaviours answer, yet the send leaves a single record.
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0]["target"], "target");
  EXPECT_EQ(msgs[0]["answered"], true);
}

TEST(Message, NobodyAnsweringWritesOneWarningAndTheGameGoesOn) {
  Journal j;
  TestWorld w([&](sw::Scene& s) {
    auto& r = s.create("target").add<Recorder>();
    r.journal = &j;
    r.label = "t";
  });
  // Taken as a baseline because starting the world may already have logged something.
  const size_t before = w.records("log").size();
  EXPECT_FALSE(w.runtime.sendMessage(*w.scene().find("target"), "AddClockTime", "10"));
  auto logs = w.records("log");
  ASSERT_EQ(logs.size(), before + 1);
  EXPECT_NE(logs.back()["text"].get<std::string>().find("AddClockTime"), std::string::npos);
  EXPECT_EQ(w.records("message").back()["answered"], false);
  const int updates = j.count("t.update");
  w.steps(3);
  EXPECT_EQ(j.count("t.update"), updates + 3);
}

}  // namespace

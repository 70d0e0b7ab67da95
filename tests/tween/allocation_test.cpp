// Steady play allocates nothing in the tweening facility: running tweens and a flying path
// follower, and tweens started again in reused slots, touch no heap. Probe modules on either
// side of Tweens count the allocations of its frame step alone. A program of its own, since it
// replaces the global allocation functions.

#include <gtest/gtest.h>

#include <vector>

#include "allocation_counter.h"
#include "platform/core/runtime.h"
#include "platform/tween/path_follower.h"
#include "platform/tween/tweens.h"

namespace {

using sw::Vec3;

// Notes the allocation count when the frame reaches it.
class Probe : public sw::Module {
 public:
  explicit Probe(long& mark) : mark_(mark) {}
  void afterTimers(float) override { mark_ = swtest::allocationCount(); }

 private:
  long& mark_;
};

TEST(Allocation, SteadyTweeningAllocatesNothing) {
  long beforeTweens = 0, afterTweens = 0;
  sw::Runtime rt;
  rt.log().setEcho(false);
  rt.addModule<Probe>(beforeTweens);
  auto& tweens = rt.addModule<sw::Tweens>(rt);
  struct After : Probe {
    using Probe::Probe;
  };
  rt.addModule<After>(afterTweens);
  rt.registerScene("Test", [](sw::Scene& s) {
    s.create("Mover");
    s.create("Other");
    auto& f = s.create("Camera").add<sw::PathFollower>();
    f.points = {{0, 5, 0}, {10, 6, 0}, {12, 4, 10}, {0, 3, 14}};
    f.lookAt = {{0, 0, 20}};
    f.duration = 100.0f;
  });
  rt.loadScene("Test");
  rt.frame(1.0f / 60.0f);
  sw::SceneObject& mover = *rt.scene()->find("Mover");
  sw::SceneObject& other = *rt.scene()->find("Other");
  tweens.registerPath("Swing1", {{0, 0, 0}, {1, 1, 1}, {2, 0, 2}, {3, 1, 0}});
  auto startAll = [&] {
    tweens.moveTo(mover, sw::TweenTarget::of({5, 5, 5}), {.time = 50.0f});
    tweens.rotateTo(mover, {.y = 90.0f}, {.time = 50.0f});
    tweens.moveAlongPath(other, "Swing1", {.time = 50.0f, .ease = sw::Ease::Linear});
  };
  long inTweens = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      rt.frame(1.0f / 60.0f);
      inTweens += afterTweens - beforeTweens;
    }
  };
  // The first round sizes the slots and the path storage; the follower builds its curve.
  startAll();
  frames(3);
  tweens.stop(mover);
  tweens.stop(other);
  frames(1);
  inTweens = 0;

  long inStarts = 0;
  for (int round = 0; round < 3; ++round) {
    // Fresh starts in free slots, then takeovers of running tweens.
    const long before = swtest::allocationCount();
    startAll();
    inStarts += swtest::allocationCount() - before;
    frames(20);
    if (round == 1) {
      tweens.stop(mover);
      tweens.stop(other);
    }
  }
  EXPECT_EQ(inStarts, 0);
  EXPECT_EQ(inTweens, 0);
  EXPECT_EQ(tweens.activeCount(), 3u);
  EXPECT_GT(rt.scene()->find("Camera")->position().x, 0.0f);
}

}  // namespace

// Steady play allocates nothing in the tweening facility: running tweens and a flying path
// follower, and tweens started again in reused slots, touch no heap. Probe modules on either
// side of Tweens count the allocations of its frame step alone. A program of its own, since it
// replaces the global allocation functions.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/tween/path_follower.h"
#include "platform/tween/tweens.h"

namespace {
long gAllocations = 0;
}  // namespace

// Every plain form is replaced, so each allocation is paired with its own release (the
// sanitizer checks the pairs).
static void* counted(std::size_t size) {
  ++gAllocations;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return counted(size);
}
// The compiler takes these frees for releases of memory it thinks new allocated elsewhere.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using sw::Vec3;

// Notes the allocation count when the frame reaches it.
class Probe : public sw::Module {
 public:
  explicit Probe(long& mark) : mark_(mark) {}
  void afterTimers(float) override { mark_ = gAllocations; }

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
    const long before = gAllocations;
    startAll();
    inStarts += gAllocations - before;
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

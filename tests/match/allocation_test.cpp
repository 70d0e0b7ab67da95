// Steady play allocates nothing in the match's per-frame steps: GameController's award, input
// and camera follow, and the spinning ball and sweeping target around it. Probe behaviours
// placed before and after them in scene order count the allocations of those steps alone. A
// program of its own, since it replaces the global allocation functions.

#include "allocation_counter.h"
#include "match_scene.h"
#include "scoring/target_moving.h"

namespace swtest {
namespace {

// Notes the allocation count when its per-frame step runs.
class Mark : public sw::BehaviourOf<Mark> {
 public:
  long at = 0;
  void update() override { at = swtest::allocationCount(); }
};

class Steady : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    prelude = [](sw::Scene& s) { s.create("Before").add<Mark>(); };
    load([](sw::Scene& s) {
      sw::SceneObject& sweep = s.create("Sweep");
      sweep.setPosition({0.0f, 1.2f, 54.5f});
      sweep.add<TargetMoving>();
      s.create("After").add<Mark>();
    });
  }
  // Allocations made between the two marks in each of `n` frames, added up.
  long measure(int n) {
    long total = 0;
    for (int i = 0; i < n; ++i) {
      rt.frame(kDt);
      total +=
          rt.scene()->find("After")->get<Mark>()->at - rt.scene()->find("Before")->get<Mark>()->at;
    }
    return total;
  }
};

TEST_F(Steady, IntroCountdownAndFlightAllocateNothing) {
  until(2.0);
  EXPECT_EQ(measure(64), 0) << "during the intro";
  tap(640, 400);
  until(now() + 5.5);
  ASSERT_TRUE(probe().canPlayNow());
  EXPECT_EQ(measure(64), 0) << "waiting for a swipe";
  swipe({600, 100}, {700, 400});
  ASSERT_TRUE(gc().boolcammove);
  seconds(1.0);  // the pushes are done
  EXPECT_EQ(measure(64), 0) << "following the ball";
}

}  // namespace
}  // namespace swtest

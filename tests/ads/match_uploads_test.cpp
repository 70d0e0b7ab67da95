// A match drawn by the real renderer on an offscreen GL ES context, played as a player does
// (kicks that score and miss, a pause with an advertisement): everything it shows went up to
// the GPU with its load, so no later frame uploads or decodes a thing.

#include <memory>

#include "ads_fixture.h"
#include "match/constants.h"
#include "match/scene_contract.h"
#include "match/shared_state.h"
#include "modes/mode_controller.h"
#include "platform/host/offscreen_backend.h"
#include "platform/render/renderer.h"

namespace swtest {
namespace {

// Holds the GL context; listed first, so it outlives the runtime and its GL objects.
struct OffscreenContext {
  std::unique_ptr<sw::OffscreenBackend> backend;
};

// Reference rectangles of the game screen (1280 x 800): the pause button and the paused popup's
// resume button.
constexpr sw::Rect kPause{1154, 674, 96, 96};
constexpr sw::Rect kResume{540, 450, 200, 100};

class MatchUploads : public OffscreenContext, public AdsFixture {
 protected:
  void SetUp() override {
    sw::HostOptions options;
    options.kind = sw::HostKind::Offscreen;
    options.size = {320.0f, 200.0f};
    backend = std::make_unique<sw::OffscreenBackend>();
    ASSERT_TRUE(backend->open(rt, options, "Swerve"));
    rt.setScreenSize(backend->drawableSize());
    AdsFixture::SetUp();
    renderer = &rt.addModule<sw::Renderer>(rt);
    ASSERT_TRUE(renderer->ready());
  }
  // Frames, their uploads added up: every frame after the load goes through here.
  void play(double seconds) {
    for (int i = 0; i < int(seconds / kDt + 0.5); ++i) {
      step();
      uploads += renderer->stats().uploads;
    }
  }
  void press(sw::Vec2 at) {
    finger(sw::InputEventType::TouchDown, at);
    play(kDt);
    finger(sw::InputEventType::TouchUp, at);
    play(kDt);
  }
  // A swipe from the bottom middle, `d` pixels (reference 1280 x 800, y down), then the flight.
  void kick(sw::Vec2 d) {
    const sw::Vec2 s = rt.screenSize(), from{0.5f * s.x, 0.85f * s.y};
    const sw::Vec2 to = from + d * sw::Vec2(s.x / 1280.0f, s.y / 800.0f);
    finger(sw::InputEventType::TouchDown, from);
    play(kDt);
    finger(sw::InputEventType::TouchMove, to);
    play(kDt);
    finger(sw::InputEventType::TouchUp, to);
    for (int i = 0; i < 300 && !HowBouncyShared::oioi && !HowBouncyShared::miss; ++i) play(kDt);
    goals += HowBouncyShared::oioi;
    misses += HowBouncyShared::miss;
    play(5.0);  // the next ball comes
  }

  sw::Renderer* renderer = nullptr;
  int uploads = 0, goals = 0, misses = 0;
};

TEST_F(MatchUploads, NoFrameAfterTheLoadUploadsAnything) {
  addAds();
  Constants::CURRENT_MODE = names::kTargetMode;
  load(names::kGamePlayScene);
  EXPECT_GT(renderer->stats().uploads, 20) << "the load frame uploads the scene";
  play(1.5);
  press({160, 100});  // skips the intro
  for (int i = 0; i < 600 && !ModeController::playgame; ++i) play(kDt);
  ASSERT_TRUE(ModeController::playgame) << "no countdown end";
  for (sw::Vec2 d : {sw::Vec2(-60, -190), sw::Vec2(420, -120), sw::Vec2(0, -220)}) kick(d);
  EXPECT_GT(goals, 0);
  EXPECT_GT(misses, 0);
  const int shownBefore = shows();
  press(onScreen(kPause));
  EXPECT_TRUE(ads->interstitial().isShowing()) << "no advertisement in the break";
  play(1.0);
  house().close();
  play(0.5);
  press(onScreen(kResume));
  EXPECT_GT(shows(), shownBefore);
  kick({-60, -190});
  EXPECT_EQ(uploads, 0);
}

}  // namespace
}  // namespace swtest

// The outcome banners on the real "Game Play" scene: whole on the screen at 16:10 and 20:9,
// in their own shape, clear of the score panel and the clock, and gone once the next ball is
// in play.

#include "game_play_fixture.h"
#include "scoring/shot_banner.h"

namespace swtest {
namespace {

struct ScreenRect {
  float x, y, w, h;
  bool inside(sw::Vec2 screen) const {
    return x >= 0.0f && y >= 0.0f && x + w <= screen.x + 0.5f && y + h <= screen.y + 0.5f;
  }
  bool meets(const ScreenRect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};
ScreenRect screenOf(const nlohmann::json& widget) {
  const auto& s = widget["screen"];
  return {s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>()};
}

class BannerPlacement : public GamePlayFixture, public ::testing::WithParamInterface<sw::Vec2> {
 protected:
  std::vector<nlohmann::json> widgets(const std::string& object) {
    std::vector<nlohmann::json> out;
    for (const auto& w : rt.module<sw::Gui>().traceWidgets())
      if (w["object"] == object) out.push_back(w);
    return out;
  }
};

TEST_P(BannerPlacement, GoalBannerIsWholeClearOfTheHudAndGoneWithTheShot) {
  const sw::Vec2 screen = GetParam();
  rt.setScreenSize(screen);
  // Time attack: the score panel on the left and the clock on the right, both on screen.
  Constants::CURRENT_MODE = names::kTimeAttackMode;
  ASSERT_NO_FATAL_FAILURE(startMatch());
  // Straight into the middle of the mouth, under the targets' lowest placement.
  sw::SceneObject* ball = GamePlayProbe::ball(gc());
  ASSERT_NE(ball, nullptr);
  ball->setPosition({-5.5f, 0.6f, PitchLayout::kGoalLineZ - 3.0f});
  ball->get<sw::RigidBody>()->setVelocity({0.0f, 0.0f, 15.0f});
  step(20);
  ASSERT_EQ(HowBouncy::gol_count, 1);

  const auto banner = widgets("GoalPopup");
  ASSERT_EQ(banner.size(), 1u);
  EXPECT_EQ(banner[0]["texture"], "popups/goal");
  const ScreenRect at = screenOf(banner[0]);
  EXPECT_TRUE(at.inside(screen));
  // The picture is twice as wide as tall: it keeps its shape however the screen stretches.
  EXPECT_NEAR(at.w / at.h, 2.0f, 0.02f);
  // It is made as large as it shows on the largest screen, 2400x1080, and no larger.
  const sw::TexturePtr picture = rt.resources().texture("popups/goal");
  ASSERT_NE(picture, nullptr);
  if (screen.x == 2400.0f) {
    EXPECT_NEAR(float(picture->width), at.w, 1.5f);
    EXPECT_NEAR(float(picture->height), at.h, 1.5f);
  }
  int hud = 0;
  for (const auto& w : widgets(names::kModeControllerObject)) {
    // The score panel and the clock: everything of the game screen in the top half.
    const ScreenRect r = screenOf(w);
    if (r.y > screen.y * 0.5f) continue;
    ++hud;
    EXPECT_FALSE(at.meets(r)) << w.dump();
  }
  EXPECT_GE(hud, 9) << "score panel and clock";

  // The flag rises 2 s after the goal and the next ball comes: the banner is gone.
  stepSeconds(2.1f);
  EXPECT_TRUE(widgets("GoalPopup").empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerPlacement,
                         ::testing::Values(sw::Vec2{1280.0f, 800.0f}, sw::Vec2{2400.0f, 1080.0f}),
                         [](const auto& info) {
                           return std::to_string(int(info.param.x)) + "x" +
                                  std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace swtest

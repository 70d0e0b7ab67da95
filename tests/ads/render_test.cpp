// What a player sees, drawn by the real renderer on an offscreen GL ES context: an interstitial
// over the game with its "TEST AD" mark and close button, and the native panel filled in; and
// no upload in any frame of a match after its load.
// With SWERVE_SHOT_DIR set, the frames are also written there as PNG files.

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "ads/nativeadds.h"
#include "ads_fixture.h"
#include "match/constants.h"
#include "match/scene_contract.h"
#include "match/shared_state.h"
#include "modes/mode_controller.h"
#include "platform/gui/ui_canvas.h"
#include "platform/gui/ui_image.h"
#include "platform/host/offscreen_backend.h"
#include "platform/render/frame_capture.h"
#include "platform/render/renderer.h"
#include "scenes/ads_content.h"

namespace swtest {
namespace {

struct Rgb {
  int r, g, b;
};

// Holds the GL context; listed first, so it outlives the runtime and its GL objects.
struct OffscreenContext {
  std::unique_ptr<sw::OffscreenBackend> backend;
};

class AdsRender : public OffscreenContext, public AdsFixture {
 protected:
  static constexpr int kWidth = 640, kHeight = 400;

  void SetUp() override {
    sw::HostOptions options;
    options.kind = sw::HostKind::Offscreen;
    options.size = {float(kWidth), float(kHeight)};
    backend = std::make_unique<sw::OffscreenBackend>();
    ASSERT_TRUE(backend->open(rt, options, "Swerve"));
    rt.setScreenSize(backend->drawableSize());
    AdsFixture::SetUp();
    renderer = &rt.addModule<sw::Renderer>(rt);
    ASSERT_TRUE(renderer->ready());
  }

  std::vector<std::uint8_t> frame(const char* shot) {
    auto p = sw::FrameCapture::readPixels(kWidth, kHeight);
    if (const char* dir = std::getenv("SWERVE_SHOT_DIR")) {
      std::string error;
      sw::FrameCapture::writePng(std::string(dir) + "/" + shot, kWidth, kHeight, p, error);
    }
    return p;
  }
  static Rgb at(const std::vector<std::uint8_t>& p, float x, float y) {
    const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
    return {p[i], p[i + 1], p[i + 2]};
  }

  ads::nativeadds& behaviour() {
    return *rt.scene()->find("NativeAdPanel")->get<ads::nativeadds>();
  }

  sw::Renderer* renderer = nullptr;
};

bool navy(Rgb c) {
  return c.b > c.r + 20 && c.r < 60 && c.g < 90;
}

TEST_F(AdsRender, AnInterstitialCoversTheScreenWithItsMarkCountdownAndCloseButton) {
  addAds();
  load("Platform Demo");
  ads->interstitial().initialize(ads->settings().interstitial.gameId, true);
  stepSeconds(1.5);
  ads->interstitial().show();
  stepSeconds(2.1);
  ASSERT_TRUE(house().closeButtonShown());
  const auto p = frame("interstitial.png");
  // The demo's yellow-green button and panel are gone under the advertisement.
  for (float x : {20.f, 600.f})
    for (float y : {120.f, 300.f}) {
      const Rgb c = at(p, x, y);
      EXPECT_FALSE(c.g > 200 && c.r > 150 && c.b < 80) << x << "," << y;
    }
  // The orange "TEST AD" plate at the top centre.
  const float dp = house().pixelsPerDp();
  const Rgb mark = at(p, kWidth * 0.5f - 56 * dp, 28 * dp);
  EXPECT_GT(mark.r, 200);
  EXPECT_LT(mark.b, 100);
  // The close button: a white cross on a navy plate in the top-right corner.
  const sw::Rect r = house().closeButton();
  EXPECT_GT(r.x, kWidth * 0.5f);
  const Rgb centre = at(p, r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  EXPECT_GT(centre.r + centre.g + centre.b, 600) << "the cross";
  EXPECT_TRUE(navy(at(p, r.x + 3, r.y + r.h * 0.5f))) << "the plate";
  // The time bar along the bottom, volt while time is left.
  const Rgb bar = at(p, 10, kHeight - 2);
  EXPECT_GT(bar.g, 180);
}

void menuWithPanel(sw::Scene& s) {
  auto& bg = s.create("Background").add<sw::UiImage>();
  bg.texture = s.runtime().resources().texture("menu/bg");
  bg.preserveAspect = false;
  bg.rect = {0, 0, 1280, 800};
  bg.object().add<sw::UiCanvas>().guiDepth = 10;
  AdsContent::addNativePanel(s);
}

TEST_F(AdsRender, TheNativePanelShowsItsOwnArtUntilTheImagesArrive) {
  addAds();
  show(menuWithPanel);
  step(2);
  ASSERT_FALSE(behaviour().ad()->isLoaded());
  const auto p = frame("native_placeholder.png");
  const float sx = kWidth / 1280.0f, sy = kHeight / 800.0f;
  // The white ball of the icon's art (an empty box would be all navy) and the cover's ball.
  const Rgb ball = at(p, (264 + 52 * 80 / 128.0f) * sx, (16 + 40 * 80 / 128.0f) * sy);
  EXPECT_GT(ball.r + ball.g + ball.b, 600);
  const Rgb coverBall = at(p, (686 + 40 * 168 / 384.0f) * sx, (12 + 168 * 88 / 200.0f) * sy);
  EXPECT_GT(coverBall.r + coverBall.g + coverBall.b, 600);
}

TEST_F(AdsRender, TheNativePanelShowsTheLoadedAdvertisement) {
  addAds();
  show(menuWithPanel);
  stepSeconds(2.0);
  auto& cover = *rt.scene()->find("Cover")->get<sw::UiImage>();
  ASSERT_TRUE(stepUntil([&] { return cover.texture->name == "ads/native/boots_cover"; }, 1.0));
  step();
  const auto p = frame("native_panel.png");
  // The cover's volt boot and the orange call-to-action button, inside the panel's strip.
  const float sx = kWidth / 1280.0f, sy = kHeight / 800.0f;
  const Rgb cta = at(p, (250 + 630) * sx, (4 + 90) * sy);
  EXPECT_GT(cta.r, 200);
  EXPECT_LT(cta.b, 120);
  const Rgb plate = at(p, (250 + 300) * sx, (4 + 95) * sy);
  EXPECT_TRUE(navy(plate));
}

// The game-over popup's restart button (reference 1280 x 800).
constexpr sw::Rect kOverRestart{990, 450, 200, 105};

// Matches played as a player does (kicks that score and miss, a restart after the game over
// with an advertisement over the new match): everything a match shows went up to the GPU with
// its load, so no frame but a load frame uploads or decodes.
class MatchUploads : public AdsRender {
 protected:
  // Frames, their uploads added up but for load frames: every frame goes through here.
  void play(double seconds) {
    for (int i = 0; i < int(seconds / kDt + 0.5); ++i) {
      step();
      bool loaded = false;
      const auto& records = rt.trace().records();
      for (; seen < records.size(); ++seen)
        loaded = loaded || records[seen].value("kind", "") == "scene";
      if (loaded)
        ++loads;  // a restart: its frame uploads the match
      else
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

  int uploads = 0, loads = 0, goals = 0, misses = 0;
  size_t seen = 0;  // trace records looked at
};

TEST_F(MatchUploads, NoFrameButALoadUploadsAnything) {
  sw::AdSettings settings = quickSettings();
  settings.policy = {};  // the shipped policy: nothing in the first minute
  addAds(settings);
  Constants::CURRENT_MODE = names::kTargetMode;
  load(names::kGamePlayScene);
  EXPECT_GT(renderer->stats().uploads, 20) << "the load frame uploads the scene";
  seen = rt.trace().records().size();
  play(1.5);
  press({320, 200});  // skips the intro
  for (int i = 0; i < 600 && !ModeController::playgame; ++i) play(kDt);
  ASSERT_TRUE(ModeController::playgame) << "no countdown end";
  for (int i = 0; i < 12 && !ModeController::isGameOver; ++i)
    kick(i % 3 == 0 ? sw::Vec2(-60, -190) : sw::Vec2(60, -530));
  ASSERT_TRUE(ModeController::isGameOver);
  EXPECT_GT(goals, 0);
  EXPECT_GT(misses, 0);
  play(std::max(0.0, 62.0 - rt.time().runTime));
  press(onScreen(kOverRestart));
  play(3.0);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(ads->interstitial().isShowing()) << "no advertisement over the new match";
  house().close();
  play(3.0);
  press({320, 200});
  for (int i = 0; i < 600 && !ModeController::playgame; ++i) play(kDt);
  kick({-60, -190});
  EXPECT_EQ(shows(), 1);
  EXPECT_EQ(uploads, 0);
  // The art the mode controller only holds never went up (a draw of it would have counted).
  for (const char* name : {"popupGameOver", "btnScore", "backButton"})
    EXPECT_EQ(rt.resources().textures().at(name)->gpuId, 0u) << name;
  EXPECT_NE(rt.resources().textures().at("pause")->gpuId, 0u) << "drawn as the pause button";
}

// The advertising pictures on the GPU: the house advertisement the service shows next (two
// while one is up over a scene change), its close button, and the native panel's pictures only
// with the menu that shows them. The rest stay on disk, and a picture no longer needed goes.
// Uploads alive that no texture of the registry owns (the font atlas's, made in code).
int uploadsOutsideTheRegistry(sw::Runtime& rt, const sw::Renderer& renderer) {
  int registry = 0;
  for (const auto& entry : rt.resources().textures()) registry += entry.second->gpuId != 0;
  return renderer.uploadedTextures() - registry;
}

std::vector<std::string> adPicturesUp(sw::Runtime& rt) {
  std::vector<std::string> up;
  for (const auto& [name, t] : rt.resources().textures())
    if (name.rfind("ads/", 0) == 0 && t && t->gpuId) up.push_back(name);
  std::sort(up.begin(), up.end());
  return up;
}

TEST_F(MatchUploads, OnlyTheNextAdvertisementsPictureGoesUp) {
  using Names = std::vector<std::string>;
  addAds();
  Constants::CURRENT_MODE = names::kTargetMode;
  load(names::kGamePlayScene);
  const int texturesUp = renderer->uploadedTextures();
  const int madeInCode = uploadsOutsideTheRegistry(rt, *renderer);
  EXPECT_EQ(adPicturesUp(rt), (Names{"ads/close", "ads/house/volt_boots"}));
  ASSERT_TRUE(stepUntil([&] { return house().hasLoaded(); }, 3.0));
  // Shown as the match is left (the load is asked for), up over the new match.
  rt.loadScene(names::kGamePlayScene);
  ASSERT_TRUE(ads->interstitial().isReady());
  ads->interstitial().show();
  step();
  ASSERT_TRUE(ads->interstitial().isShowing());
  EXPECT_EQ(adPicturesUp(rt),
            (Names{"ads/close", "ads/house/rate_swerve", "ads/house/volt_boots"}));
  seen = rt.trace().records().size();
  house().close();
  play(2.0);
  ASSERT_TRUE(house().hasLoaded());
  EXPECT_EQ(uploads, 0) << "the next advertisement's picture went up with the load";
  // Loaded and waiting: the next load begins only once it has been shown.
  load(names::kGamePlayScene);
  EXPECT_EQ(adPicturesUp(rt), (Names{"ads/close", "ads/house/rate_swerve"}));
  EXPECT_EQ(renderer->uploadedTextures(), texturesUp) << "the shown picture's upload is freed";

  // The menu shows the native panel's pictures and loads everything ahead for the match, which
  // keeps only what it shows: the menu's art and its advertisements' go.
  load(names::kMainMenuScene);
  for (int i = 0; i < 200; ++i) step();  // the menu uploads one picture a frame
  const Names menu = adPicturesUp(rt);
  for (const char* name : {"ads/native/boots_cover", "ads/native/boots_icon",
                           "ads/native/league_cover", "ads/native/league_icon"})
    EXPECT_NE(std::find(menu.begin(), menu.end(), name), menu.end()) << name;
  ASSERT_TRUE(ads->interstitial().isShowing()) << "the menu's own advertisement";
  rt.loadScene(names::kGamePlayScene);
  ASSERT_TRUE(stepUntil([&] { return rt.sceneName() == names::kGamePlayScene; }, 0.5));
  EXPECT_EQ(adPicturesUp(rt),
            (Names{"ads/close", "ads/house/night_league", "ads/house/rate_swerve"}));
  EXPECT_EQ(uploadsOutsideTheRegistry(rt, *renderer), madeInCode) << "the menu's art is freed";
}

}  // namespace
}  // namespace swtest

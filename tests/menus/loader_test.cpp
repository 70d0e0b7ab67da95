// The loading indicator: its size and placement tables, its frame cycle, and the menu showing
// it while "Game Play" loads.

#include "menu_fixture.h"

namespace {

using nlohmann::json;
using swtest::MenuFixture;

// A scene holding only a loader with the given fields, active from the start.
void loaderScene(sw::Runtime& rt, std::int32_t align, std::int32_t size) {
  // Captured by value, because the scene may be built only after this function has returned.
  rt.registerScene("Loader Only", [=](sw::Scene& s) {
    auto& l = s.create("Loader").add<Loader>();
    l.align = align;
    l.width = l.height = size;
  });
  rt.loadScene("Loader Only");
}

struct PlaceCase {
  sw::Vec2 screen;
  std::int32_t align;
  // Zero leaves the size to the loader, which picks it from the screen; any other value is kept as
  // given.
  std::int32_t sceneSize;
  sw::Rect expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.screen.x << "x" << c.screen.y << " align " << c.align;
}

class LoaderPlacement : public MenuFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LoaderPlacement, SizeAndRectangleFollowTheScreen) {
  const PlaceCase& c = GetParam();
  rt.setScreenSize(c.screen);
  loaderScene(rt, c.align, c.sceneSize);
  // The second displayed frame shows the second picture, which is why Loader/2 is looked up below.
  step(2);
  const Loader& l = *scene().find("Loader")->get<Loader>();
  EXPECT_EQ(LoaderProbe::rect(l), c.expected);
  // Drawn there in screen pixels, whatever scale other screens use.
  const json w = widget("texture", "Loader/2");
  // The unknown alignments 5 and -1 give an empty rectangle, and for those the drawing is not
  // checked.
  if (c.expected.w > 0) {
    ASSERT_FALSE(w.is_null());
    EXPECT_EQ(w["screen"], json::array({c.expected.x, c.expected.y, c.expected.w, c.expected.h}));
  }
}

// The corners keep a margin of 10: a size of 60 at the right of 1024 starts at 954. Centring cuts
// to whole pixels, so 80 on a width of 1281 starts at 600, not 600.5.
INSTANTIATE_TEST_SUITE_P(
    Screens, LoaderPlacement,
    ::testing::Values(
        PlaceCase{{1280, 800}, Loader::LeftBottom, 0, {10, 710, 80, 80}},
        PlaceCase{
            {480, 800}, Loader::LeftBottom, 0, {10, 710, 80, 80}},  // width 480, then height 800
        PlaceCase{{480, 320}, Loader::LeftTop, 0, {10, 10, 40, 40}},
        PlaceCase{{1024, 768}, Loader::RightTop, 0, {1024 - 60 - 10, 10, 60, 60}},
        PlaceCase{{800, 600}, Loader::RightBottom, 0, {800 - 60 - 10, 600 - 60 - 10, 60, 60}},
        PlaceCase{{1920, 1080},
                  Loader::LeftBottom,
                  50,
                  {10, 1080 - 50 - 10, 50, 50}},  // keeps the scene's size
        PlaceCase{{2400, 1080}, Loader::RightBottom, 96, {2400 - 96 - 10, 1080 - 96 - 10, 96, 96}},
        PlaceCase{{1281, 800}, Loader::Center, 0, {600, 360, 80, 80}},
        PlaceCase{{1921, 1081}, Loader::Center, 45, {938, 518, 45, 45}},
        PlaceCase{{1280, 800}, 5, 0, {0, 0, 0, 0}}, PlaceCase{{1280, 800}, -1, 0, {0, 0, 0, 0}}));

TEST_F(MenuFixture, FrameCycleShowsEachFrameOncePerDisplayedFrameWithoutSkipOrRepeat) {
  loaderScene(rt, Loader::LeftBottom, 0);
  std::vector<std::string> shown;
  // Forty frames make three full rounds of twelve and four more, so the wrap from 12 back to 1 is
  // passed three times.
  for (int i = 0; i < 40; ++i) {
    step();
    // Looks only for the picture due in this frame; a question mark records that it was not drawn.
    shown.push_back(widget("texture", "Loader/" + std::to_string(i % 12 + 1)).is_null()
                        ? "?"
                        : "Loader/" + std::to_string(i % 12 + 1));
  }
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(shown[size_t(i)], "Loader/" + std::to_string(i % 12 + 1)) << "frame " << i;
}

TEST_F(MenuFixture, FrameCycleHoldsStillAtTimeScaleZeroAndGoesOnAfter) {
  loaderScene(rt, Loader::LeftBottom, 0);
  step(3);
  const Loader& l = *scene().find("Loader")->get<Loader>();
  // Kept as a pointer, so the check after the pause compares the very same texture and not just
  // its name.
  const sw::Texture* held = LoaderProbe::current(l);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->name, "Loader/3");
  rt.setTimeScale(0.0f);
  step(10);
  EXPECT_EQ(LoaderProbe::current(l), held);
  rt.setTimeScale(1.0f);
  step();
  // The ten frames spent at time scale zero do not count: the cycle goes on from 3 to 4.
  EXPECT_EQ(LoaderProbe::current(l)->name, "Loader/4");
}

TEST_F(MenuFixture, AtLowFrameRatesTheCycleStillAdvancesOneFrameAtATime) {
  loaderScene(rt, Loader::LeftBottom, 0);
  // This frame shows Loader/1, so the loop starts by expecting 2 and wraps to 1 at i = 12. A cycle
  // driven by elapsed time would jump over pictures at a quarter of a second per frame.
  rt.frame(0.25f);
  const Loader& l = *scene().find("Loader")->get<Loader>();
  for (int i = 1; i <= 14; ++i) {
    rt.frame(0.25f);
    EXPECT_EQ(LoaderProbe::current(l)->name, "Loader/" + std::to_string(i % 12 + 1));
  }
}

}  // namespace

// The scroll view: offset in and out, dragging, the wheel, the scroll bars, clipping and hit
// testing of what it shows.

#include <gtest/gtest.h>

#include "gui_fixture.h"

namespace {

using sw::Gui;
using sw::Rect;
using sw::Vec2;

// A help panel: 200 x 200 view (a 16-pixel bar on the right) onto 180 x 600 of content.
struct HelpPanel {
  Vec2 offset{0.0f};
  sw::Texture page;
  int clicks = 0;
  HelpPanel() {
    page.name = "help";
    page.width = 180;
    page.height = 600;
  }
  void draw(Gui& gui) {
    offset = gui.beginScrollView(Rect{100, 100, 200, 200}, offset, Rect{0, 0, 180, 600});
    gui.drawTexture(Rect{0, 0, 180, 600}, &page);
    if (gui.button(Rect{10, 300, 50, 50}, "")) ++clicks;
    gui.endScrollView();
  }
};

const sw::DrawCommand* commandWith(const GuiWorld& w, const sw::Texture* t) {
  for (const auto& c : w.commands())
    if (c.texture == t) return &c;
  return nullptr;
}

TEST(GuiScrollView, OffsetGoesInAndComesBackClamped) {
  HelpPanel help;
  GuiWorld w({[&](Gui& gui, Panel&) { help.draw(gui); }});
  EXPECT_EQ(help.offset, Vec2(0, 0));
  help.offset = Vec2(50, 1000);
  w.step();
  // Only 400 of the content's height is hidden; it is no wider than the view.
  EXPECT_EQ(help.offset, Vec2(0, 400));
  help.offset = Vec2(0, 150);
  w.step(3);
  EXPECT_EQ(help.offset, Vec2(0, 150));
  const sw::DrawCommand* page = commandWith(w, &help.page);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(rectNear(page->rect, Rect{100, -50, 180, 600}));
  EXPECT_TRUE(rectNear(page->clip, Rect{100, 100, 200 - Gui::kScrollbarSize, 200}));
}

TEST(GuiScrollView, DraggingTheContentMovesTheOffset) {
  HelpPanel help;
  GuiWorld w({[&](Gui& gui, Panel&) { help.draw(gui); }});
  w.press({150, 250});
  w.step();
  w.move({150, 200});
  w.step();
  EXPECT_NEAR(help.offset.y, 50, 1e-3);
  w.move({150, 150});
  w.release({150, 150});
  w.step();
  EXPECT_NEAR(help.offset.y, 100, 1e-3);
  // Moving after the release scrolls nothing.
  w.move({150, 100});
  w.step();
  EXPECT_NEAR(help.offset.y, 100, 1e-3);
  // Far past the end stops at the end.
  w.press({150, 290});
  w.move({150, -2000});
  w.release({150, -2000});
  w.step();
  EXPECT_NEAR(help.offset.y, 400, 1e-3);
}

TEST(GuiScrollView, DragsFollowTheScale) {
  HelpPanel help;
  GuiWorld w({[&](Gui& gui, Panel&) {
               gui.setMatrix(sw::Vec3(2, 2, 1));
               help.draw(gui);
             }},
             Vec2(2560, 1600));
  w.press({300, 500});
  w.move({300, 400});
  w.release({300, 400});
  w.step();
  // 100 screen pixels are 50 reference pixels.
  EXPECT_NEAR(help.offset.y, 50, 1e-3);
}

TEST(GuiScrollView, TheWheelAndTheBarScroll) {
  HelpPanel help;
  GuiWorld w({[&](Gui& gui, Panel&) { help.draw(gui); }});
  w.move({150, 150});
  w.input->pushEvent({sw::InputEventType::Wheel, 0, Vec2(0, -1), 0});
  w.step();
  EXPECT_NEAR(help.offset.y, Gui::kWheelStep, 1e-3);
  // The wheel elsewhere scrolls nothing.
  w.move({600, 600});
  w.input->pushEvent({sw::InputEventType::Wheel, 0, Vec2(0, -1), 0});
  w.step();
  EXPECT_NEAR(help.offset.y, Gui::kWheelStep, 1e-3);

  // Thumb: 200 * 200 / 600 long, travelling 200 minus that for 400 of offset.
  help.offset = Vec2(0);
  w.step();
  const float thumb = 200.0f * 200.0f / 600.0f;
  const float barX = 100 + 200 - Gui::kScrollbarSize / 2;
  w.press({barX, 105});
  w.move({barX, 105 + (200 - thumb) / 2});
  w.release({barX, 105 + (200 - thumb) / 2});
  w.step();
  EXPECT_NEAR(help.offset.y, 200, 1e-2);
  // A press on the track below the thumb pages down by the view's height.
  help.offset = Vec2(0);
  w.step();
  w.tap({barX, 290});
  EXPECT_NEAR(help.offset.y, 200, 1e-3);
}

TEST(GuiScrollView, ControlsInsideAreHitWhereTheyAreShown) {
  HelpPanel help;
  help.offset = Vec2(0, 250);
  GuiWorld w({[&](Gui& gui, Panel&) { help.draw(gui); }});
  // Content y 300 shows at 100 + 300 - 250 = 150.
  w.tap({120, 160});
  w.step();
  EXPECT_EQ(help.clicks, 1);
  EXPECT_NEAR(help.offset.y, 250, 1e-3);  // the press went to the button, not the drag
  // Scrolled away, the button is clipped out and cannot be hit.
  help.offset = Vec2(0, 0);
  w.step();
  w.tap({120, 310});  // below the view, where content y 210 would be
  w.step();
  EXPECT_EQ(help.clicks, 1);
}

}  // namespace

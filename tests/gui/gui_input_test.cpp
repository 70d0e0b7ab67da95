// Scale, hit testing, groups, depth, the enabled flag and the click rules of the GUI.

#include <gtest/gtest.h>

#include "gui_fixture.h"

namespace {

using sw::Gui;
using sw::Rect;
using sw::Vec2;
using sw::Vec3;

// Stretches a 1280 x 800 layout over the whole screen, each axis on its own: on 1920 x 1080, x
// grows by 1920 / 1280 = 1.5 and y by 1080 / 800 = 1.35, so a square comes out wider than it is
// high.
Vec3 referenceScale(Gui& gui, sw::Runtime& rt) {
  (void)gui;
  return Vec3(rt.screenSize().x / 1280.0f, rt.screenSize().y / 800.0f, 1.0f);
}

TEST(GuiScale, ReferenceRectanglesCoverScaledScreenPixels) {
  GuiWorld w({[](Gui& gui, Panel& p) {
               gui.setMatrix(referenceScale(gui, p.runtime()));
               gui.box(Rect{100, 100, 100, 100});
             }},
             Vec2(1920, 1080));
  EXPECT_FLOAT_EQ(w.gui->matrix().x, 1.5f);
  ASSERT_FALSE(w.commands().empty());
  EXPECT_TRUE(rectNear(w.commands()[0].rect, Rect{150, 135, 150, 135}));
  const auto widgets = w.gui->traceWidgets();
  ASSERT_EQ(widgets.size(), 1u);
  // A widget record holds both spaces: "screen" is the scaled rectangle, whose height is 100 *
  // 1.35 = 135, while "rect" stays as the caller passed it, in reference pixels.
  EXPECT_NEAR(widgets[0]["screen"][3].get<float>(), 135.0f, 1e-3);
  EXPECT_EQ(widgets[0]["rect"], nlohmann::json::array({100, 100, 100, 100}));
}

TEST(GuiScale, ButtonsAreHitThroughTheScale) {
  GuiWorld w({[](Gui& gui, Panel& p) {
               gui.setMatrix(referenceScale(gui, p.runtime()));
               if (gui.button(Rect{100, 100, 100, 100}, "OK")) p.clicked(gui);
             }},
             Vec2(1920, 1080));
  // Screen covered: x 150..300, y 135..270 (top-left origin).
  const struct {
    // Left and top edges belong to the button (150, 135 hits) but the right edge does not (x 300
    // misses). The point (110, 110) lies in the unscaled rectangle 100..200, so it would hit if
    // the press were compared without the matrix.
    Vec2 at;
    bool hit;
  } cases[] = {{{160, 140}, true},  {{299, 269}, true},  {{150, 135}, true}, {{140, 140}, false},
               {{300, 200}, false}, {{200, 280}, false}, {{110, 110}, false}};
  for (const auto& c : cases) {
    // One world serves every case and its click count keeps growing, so each case looks at the
    // difference.
    const int before = w.panel(0).clicks;
    w.tap(c.at);
    // The tap has already run its own frame; this idle one would expose a click that is reported
    // twice.
    w.step();
    EXPECT_EQ(w.panel(0).clicks - before, c.hit ? 1 : 0) << c.at.x << ", " << c.at.y;
  }
}

TEST(GuiGroups, CoordinatesAreRelativeAndInputIsClipped) {
  GuiWorld w({[](Gui& gui, Panel& p) {
    gui.beginGroup(Rect{200, 100, 300, 300});
    // The two buttons add 1 and 100, so the total tells which were hit: 101 means one click on
    // each.
    if (gui.button(Rect{10, 10, 50, 50}, "")) p.clicked(gui);
    // Sticks out of the group on the right: only x 480..500 of it is there.
    if (gui.button(Rect{280, 10, 50, 50}, "")) p.clicks += 100;
    // Groups nest by adding origins: 200 + 50 and 100 + 50 put this one at (250, 150) on the
    // screen. It fits inside the outer group, so its clip keeps the full 100 x 100.
    gui.beginGroup(Rect{50, 50, 100, 100});
    gui.box(Rect{0, 0, 10, 10});
    gui.endGroup();
    gui.endGroup();
  }});
  const auto& cmds = w.commands();
  ASSERT_EQ(cmds.size(), 3u);  // two buttons, one box
  EXPECT_TRUE(rectNear(cmds[0].rect, Rect{210, 110, 50, 50}));
  EXPECT_TRUE(rectNear(cmds[0].clip, Rect{200, 100, 300, 300}));
  EXPECT_TRUE(rectNear(cmds.back().rect, Rect{250, 150, 10, 10}));
  EXPECT_TRUE(rectNear(cmds.back().clip, Rect{250, 150, 100, 100}));

  w.tap({230, 130});
  EXPECT_EQ(w.panel(0).clicks, 1);
  // The second button spans x 200 + 280 = 480 to 530 on the screen, but the group ends at 500. So
  // 490 is on the part that remains, and 510 is on the part cut away.
  w.tap({490, 130});
  EXPECT_EQ(w.panel(0).clicks, 101);
  w.tap({510, 130});  // on the button's rectangle, outside the group
  EXPECT_EQ(w.panel(0).clicks, 101);
}

TEST(GuiGroups, WhatLiesOutsideTheClipIsNotDrawn) {
  // Declared before the world because the panel's lambda holds it by reference and the draw
  // commands carry its address; it has to outlive both.
  sw::Texture tex;
  tex.name = "square";
  tex.width = tex.height = 4;
  GuiWorld w({[&](Gui& gui, Panel&) {
    gui.beginGroup(Rect{0, 0, 100, 100});
    gui.drawTexture(Rect{150, 0, 20, 20}, &tex);  // wholly outside
    gui.drawTexture(Rect{90, 90, 20, 20}, &tex);  // partly inside
    gui.endGroup();
  }});
  ASSERT_EQ(w.commands().size(), 1u);
  // Clipping drops a command only when nothing of it would show. A partly visible one keeps its
  // full rectangle and carries the clip beside it, so 90..110 is not shortened to 90..100.
  EXPECT_TRUE(rectNear(w.commands()[0].rect, Rect{90, 90, 20, 20}));
  EXPECT_TRUE(rectNear(w.commands()[0].clip, Rect{0, 0, 100, 100}));
  EXPECT_EQ(w.commands()[0].texture, &tex);
}

TEST(GuiClicks, OneClickPerPressAndRelease) {
  GuiWorld w({[](Gui& gui, Panel& p) {
    if (gui.button(Rect{100, 100, 200, 80}, "Go")) p.clicked(gui);
  }});
  w.press({150, 120});
  // Holding the button for several frames reports nothing; the click comes with the release, which
  // may be at another point of the same button.
  w.step(4);
  EXPECT_EQ(w.panel(0).clicks, 0);
  w.release({160, 130});
  // The GUI code runs twice a frame, so over these four frames the button is called eight times
  // and may return true just once, in the Layout pass.
  w.step(4);
  EXPECT_EQ(w.panel(0).clicks, 1);
  ASSERT_EQ(w.panel(0).clickPasses.size(), 1u);
  EXPECT_EQ(w.panel(0).clickPasses[0], sw::GuiPass::Layout);
  // A press and release within one frame is one click too.
  w.tap({150, 120});
  w.step(2);
  EXPECT_EQ(w.panel(0).clicks, 2);
}

TEST(GuiClicks, OnlyTheControlThePressBeganOnClicks) {
  struct Gesture {
    const char* name;
    std::vector<Vec2> path;  // press at the first point, move through, release at the last
    int clicksA;
    // Clicks on B are counted in thousands, so one total compares both buttons, and a click on the
    // wrong one shows up as a different number.
    int clicksB;
  };
  const Vec2 onA{120, 120}, onB{420, 120}, off{700, 500};
  const std::vector<Gesture> gestures = {
      {"press elsewhere, release on A", {off, onA}, 0, 0},
      {"press on A, release elsewhere", {onA, off}, 0, 0},
      {"press on A, out and back, release on A", {onA, off, onA}, 1, 0},
      {"press on A, release on B", {onA, onB}, 0, 0},
      {"press on B, release on B", {onB, onB}, 0, 1},
  };
  for (const Gesture& g : gestures) {
    // A new world for each gesture keeps a press left over from one from affecting the next.
    GuiWorld w({[](Gui& gui, Panel& p) {
      if (gui.button(Rect{100, 100, 100, 100}, "A")) p.clicks += 1;
      if (gui.button(Rect{400, 100, 100, 100}, "B")) p.clicks += 1000;
    }});
    w.press(g.path.front());
    w.step();
    // Runs a frame for each point strictly between the first and the last, so that the GUI sees
    // the pointer leave the button. A path of two points has none.
    for (size_t i = 1; i + 1 < g.path.size(); ++i) {
      w.move(g.path[i]);
      w.step();
    }
    // The last move and the release go into the same frame, so the release has to be judged at its
    // own position and not at that of the frame before.
    w.move(g.path.back());
    w.release(g.path.back());
    w.step(3);
    EXPECT_EQ(w.panel(0).clicks, g.clicksA + 1000 * g.clicksB) << g.name;
  }
}

TEST(GuiClicks, FingersClickLikeTheMouseAndASecondFingerIsIgnored) {
  GuiWorld w({[](Gui& gui, Panel& p) {
    if (gui.button(Rect{100, 100, 100, 100}, "A")) p.clicked(gui);
  }});
  // Both fingers go down in one frame, and the first in the queue, id 4, owns the press. Lifting
  // finger 5 must neither click nor end that press; the click waits for id 4 to lift.
  w.push(sw::InputEventType::TouchDown, {150, 150}, 4);
  w.push(sw::InputEventType::TouchDown, {600, 600}, 5);  // second finger elsewhere
  w.step();
  w.push(sw::InputEventType::TouchUp, {600, 600}, 5);
  w.step();
  EXPECT_EQ(w.panel(0).clicks, 0);
  w.push(sw::InputEventType::TouchUp, {155, 150}, 4);
  w.step();
  EXPECT_EQ(w.panel(0).clicks, 1);
  // A cancelled touch never clicks.
  w.push(sw::InputEventType::TouchDown, {150, 150}, 6);
  w.step();
  w.push(sw::InputEventType::TouchCancel, {150, 150}, 6);
  w.step();
  EXPECT_EQ(w.panel(0).clicks, 1);
}

// Like the match's replay button: the per-frame step hides the button on every release,
// and the click on it must still be reported.
TEST(GuiClicks, ButtonHiddenByTheReleaseStillReportsItsClick) {
  bool shown = true;
  bool chosen = false;
  GuiWorld w({[&](Gui& gui, Panel&) {
    // Once the step clears `shown`, the short circuit means that button() is not called at all, so
    // a click not handed out before that moment would be lost.
    if (shown && gui.button(Rect{1100, 600, 150, 80}, "Replay")) chosen = true;
  }});
  // Installed after the constructor has run the first frame. It reads both the touch phase and the
  // mouse button, so either kind of release hides the button.
  w.panel(0).step = [&](Panel& p) {
    const sw::Input& in = p.runtime().module<sw::Input>();
    const bool ended = in.touchCount() > 0 && in.touch(0).phase == sw::TouchPhase::Ended;
    if (ended || in.mouseButtonUp(0)) shown = false;
  };
  for (bool quickTap : {false, true}) {
    shown = true;
    chosen = false;
    // The round before left the button hidden, so one frame brings it back before the press.
    w.step();
    w.press({1150, 640});
    if (!quickTap) w.step(3);
    w.release({1150, 640});
    w.step(3);
    EXPECT_TRUE(chosen) << (quickTap ? "tap within a frame" : "press held for frames");
    // Proves that the step really did hide the button; without this the click could have passed
    // for the wrong reason.
    EXPECT_FALSE(shown);
  }
}

TEST(GuiDepth, LowerDepthDrawsOnTopAndTakesThePress) {
  GuiWorld w({[](Gui& gui, Panel& p) {
                if (gui.button(Rect{100, 100, 200, 100}, "back")) p.clicked(gui);
              },
              [](Gui& gui, Panel& p) {
                if (gui.button(Rect{100, 100, 200, 100}, "front")) p.clicked(gui);
              }});
  w.panel(0).guiDepth = 1;
  w.panel(1).guiDepth = 0;
  // The depths were set after the first frame, so another frame is needed before order and records
  // reflect them. Records follow drawing order: the higher depth, 1, comes first and lies
  // underneath.
  w.step();
  const auto widgets = w.gui->traceWidgets();
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_EQ(widgets[0]["text"], "back");
  EXPECT_EQ(widgets[1]["text"], "front");
  EXPECT_EQ(widgets[0]["depth"], 1);
  w.tap({150, 150});
  w.step();
  EXPECT_EQ(w.panel(0).clicks, 0);
  EXPECT_EQ(w.panel(1).clicks, 1);

  // Setting the depth inside the pass moves the behaviour from the next pass on.
  w.panel(1).draw = [](Gui& gui, Panel& p) {
    gui.setDepth(5);
    if (gui.button(Rect{100, 100, 200, 100}, "front")) p.clicked(gui);
  };
  // The first of these frames still begins with the old depth, as setDepth counts from the next
  // pass. After that "front" is at 5, behind "back" at 1, so it is recorded first and loses the
  // press.
  w.step(2);
  EXPECT_EQ(w.gui->traceWidgets()[0]["text"], "front");
  w.tap({150, 150});
  w.step();
  EXPECT_EQ(w.panel(0).clicks, 1);
  EXPECT_EQ(w.panel(1).clicks, 1);
}

TEST(GuiDepth, BoxesHideWhatLiesUnderThemButLabelsDoNot) {
  for (bool withBox : {true, false}) {
    GuiWorld w({[](Gui& gui, Panel& p) {
                  if (gui.button(Rect{100, 100, 200, 100}, "under")) p.clicked(gui);
                },
                [withBox](Gui& gui, Panel&) {
                  // Neither panel sets a depth, so scene order decides and the second panel lies
                  // over the first. Both covers fill the whole screen; only the kind of widget
                  // differs.
                  if (withBox)
                    gui.box(Rect{0, 0, 1280, 800});
                  else
                    gui.label(Rect{0, 0, 1280, 800}, "over everything");
                }});
    w.tap({150, 150});
    w.step();
    EXPECT_EQ(w.panel(0).clicks, withBox ? 0 : 1);
  }
}

// A GUI that nothing shows (headless: no draw list, no widget records) takes presses as a
// drawn one does: what a box or a button on top covers stays covered, and a label covers nothing.
TEST(GuiDepth, PressesLandTheSameWhereNothingShowsTheGui) {
  for (bool shown : {true, false}) {
    GuiWorld w({[](Gui& gui, Panel& p) {
                  // The weights 1, 10 and 100 name the button that was hit. The box covers x
                  // 0..500 and "over" covers 550..850, so the first two buttons are hidden and
                  // only the one under the label may add to the total.
                  if (gui.button(Rect{100, 100, 200, 100}, "under the box")) p.clicks += 1;
                  if (gui.button(Rect{600, 100, 200, 100}, "under a button")) p.clicks += 10;
                  if (gui.button(Rect{900, 100, 200, 100}, "under a label")) p.clicks += 100;
                },
                [](Gui& gui, Panel& p) {
                  gui.box(Rect{0, 0, 500, 800});
                  if (gui.button(Rect{550, 50, 300, 200}, "over")) p.clicked(gui);
                  gui.label(Rect{850, 0, 430, 800}, "over");
                }},
               Vec2(1280, 800), shown);
    for (Vec2 at : {Vec2(150, 150), Vec2(650, 150), Vec2(950, 150)}) {
      w.tap(at);
      w.step();
    }
    EXPECT_EQ(w.panel(0).clicks, 100) << (shown ? "shown" : "not shown");
    EXPECT_EQ(w.panel(1).clicks, 1) << (shown ? "shown" : "not shown");
    // Checks that the headless run really had no draw list, so that the equal click counts come
    // from two different set-ups.
    EXPECT_EQ(w.commands().empty(), !shown);
  }
}

TEST(GuiEnabled, DisabledControlsAreGreyedAndIgnoreInput) {
  GuiWorld w({[](Gui& gui, Panel& p) {
    gui.setEnabled(false);
    if (gui.button(Rect{100, 100, 100, 100}, "")) p.clicks += 1;
    gui.setEnabled(true);
    if (gui.button(Rect{300, 100, 100, 100}, "")) p.clicks += 1000;
  }});
  const auto& cmds = w.commands();
  ASSERT_EQ(cmds.size(), 2u);
  // No input has been sent yet, so both buttons have their normal look, and the disabled one
  // differs from the other by the tint alone.
  const sw::Vec4 fill = w.gui->defaultSkin().button.normal.fill;
  EXPECT_EQ(cmds[0].color, fill * Gui::kDisabledTint);
  EXPECT_EQ(cmds[1].color, fill);
  const auto widgets = w.gui->traceWidgets();
  EXPECT_FALSE(widgets[0]["enabled"].get<bool>());
  EXPECT_TRUE(widgets[1]["enabled"].get<bool>());

  w.tap({150, 150});
  w.tap({350, 150});
  w.step();
  EXPECT_EQ(w.panel(0).clicks, 1000);
}

TEST(GuiEnabled, DisabledControlOnTopStillTakesThePress) {
  GuiWorld w({[](Gui& gui, Panel& p) {
                if (gui.button(Rect{100, 100, 100, 100}, "under")) p.clicked(gui);
              },
              [](Gui& gui, Panel&) {
                // Being disabled stops a button from clicking but not from covering: the press
                // ends here and does not fall through to the enabled button below.
                gui.setEnabled(false);
                gui.button(Rect{100, 100, 100, 100}, "greyed");
              }});
  w.tap({150, 150});
  w.step();
  EXPECT_EQ(w.panel(0).clicks, 0);
}

TEST(GuiPasses, EachBehaviourStartsWithTheIdentityAndEnabled) {
  sw::Texture tex;
  tex.width = tex.height = 1;
  GuiWorld w({[](Gui& gui, Panel&) {
                gui.setMatrix(Vec3(2, 3, 1));
                gui.setEnabled(false);
                // Scale, enabled flag and group are all left changed here. The next behaviour must
                // see none of them: its texture has to land at (10, 10), unscaled, unclipped and
                // with a plain white tint.
                gui.beginGroup(Rect{50, 50, 10, 10});  // left open on purpose
              },
              [&](Gui& gui, Panel&) {
                EXPECT_EQ(gui.matrix(), Vec3(1, 1, 1));
                EXPECT_TRUE(gui.enabled());
                gui.drawTexture(Rect{10, 10, 10, 10}, &tex);
              }});
  ASSERT_EQ(w.commands().size(), 1u);
  EXPECT_TRUE(rectNear(w.commands()[0].rect, Rect{10, 10, 10, 10}));
  EXPECT_EQ(w.commands()[0].color, sw::Vec4(1.0f));
  // The group left open was reported.
  bool warned = false;
  // The fixture captures the trace in memory, so log lines can be read back here. The kind is
  // tested first, so "text" is read from log records only.
  for (auto& r : w.runtime.trace().records())
    warned |=
        r["kind"] == "log" && r["text"].get<std::string>().find("left open") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST(GuiPasses, ExactlyTwoPassesEveryFrameWhateverTheInput) {
  float clock = 10.0f;
  GuiWorld w({[&](Gui& gui, Panel& p) {
    // Like the time-attack clock: half the frame time on each pass.
    clock -= p.time().deltaTime * 0.5f;
    gui.button(Rect{0, 0, 1280, 800}, "");
  }});
  // Taken after the constructor's frame, so that just the 60 frames below are counted: 60 * 2
  // passes = 120, and 120 * (1/60 * 0.5) = 1 second off the clock.
  const std::int64_t before = w.gui->passCount();
  const float start = clock;
  for (int f = 0; f < 60; ++f) {
    // Every other frame is busy with input.
    if (f % 2 == 0)
      for (int k = 0; k < 10; ++k) {
        // A busy frame queues 10 moves, 4 presses and 3 releases, and ends with the button held. A
        // GUI that ran one pass for each event would overshoot the count.
        w.move({float(10 * k), float(20 + f)});
        if (k % 3 == 0) w.press({float(k), 5});
        if (k % 3 == 1) w.release({float(k), 5});
      }
    w.step();
  }
  EXPECT_EQ(w.gui->passCount() - before, 120);
  EXPECT_NEAR(start - clock, 1.0f, 1e-4f);
}

TEST(GuiTrace, WidgetsCarryEverythingARecordNeeds) {
  sw::Texture pic;
  pic.name = "hud/replay";
  pic.width = 64;
  pic.height = 32;
  sw::GuiStyle style;
  style.name = "contentStyle";
  GuiWorld w({[&](Gui& gui, Panel&) {
    gui.setMatrix(Vec3(2, 2, 1));
    gui.button(Rect{10, 20, 64, 32}, &pic, &style);
    gui.label(Rect{0, 0, 100, 20}, "Score", &style);
  }});
  // The matrix doubles the button to x 20..148 and y 40..104, so (30, 50) is over it. A move alone
  // gives "hover"; the press below turns that into "active".
  w.move({30, 50});
  w.step();
  const auto widgets = w.gui->traceWidgets();
  ASSERT_EQ(widgets.size(), 2u);
  const auto& b = widgets[0];
  EXPECT_EQ(b["kind"], "button");
  EXPECT_EQ(b["texture"], "hud/replay");
  EXPECT_EQ(b["style"], "contentStyle");
  EXPECT_EQ(b["object"], "panel0");
  EXPECT_EQ(b["state"], "hover");
  EXPECT_EQ(b["screen"], nlohmann::json::array({20, 40, 128, 64}));
  EXPECT_EQ(widgets[1]["kind"], "label");
  EXPECT_EQ(widgets[1]["text"], "Score");
  w.press({30, 50});
  w.step();
  EXPECT_EQ(w.gui->traceWidgets()[0]["state"], "active");
}

TEST(GuiStyles, StatesWithoutALookFallBackToNormal) {
  auto normal = std::make_shared<sw::Texture>();
  normal->name = "btn-normal";
  auto pressed = std::make_shared<sw::Texture>();
  pressed->name = "btn-pressed";
  sw::GuiStyle style;
  style.normal.background = normal;
  style.active.background = pressed;
  // The empty text adds no glyph commands, so the single command is the button's background and
  // its texture tells which look was chosen.
  GuiWorld w({[&](Gui& gui, Panel&) { gui.button(Rect{0, 0, 100, 100}, "", &style); }});
  w.move({50, 50});
  w.step();
  ASSERT_EQ(w.commands().size(), 1u);
  EXPECT_EQ(w.commands()[0].texture, normal.get());  // hovered, no hover look
  w.press({50, 50});
  w.step();
  EXPECT_EQ(w.commands()[0].texture, pressed.get());
}

TEST(GuiSkins, CustomStylesAreAddressedByIndex) {
  sw::GuiSkin skin;
  skin.customStyles.resize(13);
  skin.customStyles[10].name = "left";
  ASSERT_NE(skin.custom(10), nullptr);
  EXPECT_EQ(skin.custom(10)->name, "left");
  // Thirteen styles have the indices 0 to 12, so 13 is the first one past the end. Both ends give
  // null instead of reading outside the vector.
  EXPECT_EQ(skin.custom(13), nullptr);
  EXPECT_EQ(skin.custom(-1), nullptr);
}

TEST(GuiScenes, APressDoesNotSurviveASceneLoad) {
  GuiWorld w({[](Gui& gui, Panel& p) {
    if (gui.button(Rect{100, 100, 100, 100}, "A")) p.clicked(gui);
  }});
  w.press({150, 150});
  w.step();
  // Loading builds new panels and refills the list, so the panel is looked up again afterwards.
  // The new button is in the same place, and the release over it counts for nothing because the
  // press belonged to the old scene.
  w.runtime.reloadScene();
  w.step(2);
  w.release({150, 150});
  w.step();
  EXPECT_EQ(w.panel(0).clicks, 0);
}

TEST(GuiPasses, OperationsOutsideAPassDoNothing) {
  GuiWorld w({[](Gui&, Panel&) {}});
  // Called from the test itself, between frames, where no behaviour's pass is open: the button
  // returns false and nothing is added to the draw list.
  EXPECT_FALSE(w.gui->button(Rect{0, 0, 10, 10}, "x"));
  w.gui->label(Rect{0, 0, 10, 10}, "x");
  EXPECT_TRUE(w.commands().empty());
}

}  // namespace

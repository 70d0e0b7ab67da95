// Which parts of the screen a frame draws again: tiles marked by what moves (taken away again
// in the next frame) and by what changed in the GUI (this frame only), handed out as rectangles
// that cover exactly those tiles, each once.
#include "platform/render/screen_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/gui/draw_list.h"
#include "platform/render/gui_changes.h"

namespace {

using sw::PixelRect;
using sw::ScreenDamage;
constexpr int kTile = ScreenDamage::kTile;

using Tiles = std::set<std::pair<int, int>>;

// The tiles the rectangles cover, failing the test where two overlap or one leaves the screen.
Tiles covered(const std::vector<PixelRect>& rects, int width, int height) {
  Tiles tiles;
  for (const PixelRect& r : rects) {
    EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= width && r.y1 <= height && r.x0 < r.x1 &&
                r.y0 < r.y1);
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) {
        const bool fresh = tiles.insert({x / kTile, y / kTile}).second;
        // Only a tile's first pixel counts it: a second rectangle over it would repeat it.
        if (x % kTile == 0 && y % kTile == 0) {
          EXPECT_TRUE(fresh) << "tile drawn twice";
        }
      }
  }
  return tiles;
}

// The tiles of the screen that the marks reach.
Tiles touched(const std::vector<PixelRect>& marks, int width, int height) {
  Tiles tiles;
  for (const PixelRect& r : marks)
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, height); ++y)
      for (int x = std::max(r.x0, 0); x < std::min(r.x1, width); ++x)
        tiles.insert({x / kTile, y / kTile});
  return tiles;
}

struct Case {
  const char* what;
  int width, height;
  std::vector<PixelRect> marks;  // already on the screen
};

class DamageTiles : public testing::TestWithParam<Case> {};

TEST_P(DamageTiles, RectanglesCoverEveryMarkedTileOnceAndNothingElse) {
  const Case& c = GetParam();
  ScreenDamage d;
  d.begin(c.width, c.height);
  for (const PixelRect& r : c.marks) d.add(r);
  const std::vector<PixelRect> rects = d.rects();
  const Tiles tiles = covered(rects, c.width, c.height);
  EXPECT_EQ(tiles, touched(c.marks, c.width, c.height));
  long long area = 0;
  for (const PixelRect& r : rects) area += (long long)(r.x1 - r.x0) * (r.y1 - r.y0);
  EXPECT_DOUBLE_EQ(d.share(), double(area) / (double(c.width) * c.height));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DamageTiles,
    testing::Values(
        Case{"nothing", 200, 120, {}}, Case{"onePixel", 200, 120, {{37, 50, 38, 51}}},
        Case{"theLastPartTileAtTheEdges", 200, 120, {{195, 115, 200, 120}}},
        Case{"twoApart", 200, 120, {{0, 0, 10, 10}, {150, 90, 170, 100}}},
        Case{"anL", 200, 120, {{10, 10, 20, 100}, {10, 80, 150, 100}}},
        Case{"aRingAroundAHole",
             200,
             120,
             {{0, 0, 200, 20}, {0, 100, 200, 120}, {0, 0, 20, 120}, {180, 0, 200, 120}}},
        Case{"aStaircase", 200, 120, {{0, 0, 40, 40}, {30, 30, 70, 70}, {60, 60, 100, 100}}},
        Case{"theWholeScreen", 200, 120, {{0, 0, 200, 120}}},
        Case{"reachingOffScreen", 200, 120, {{-50, -50, 20, 300}}}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.what); });

TEST(ScreenDamage, WhatMovesIsTakenAwayInTheNextFrameAndGuiChangesAreNot) {
  ScreenDamage d;
  d.begin(256, 128);
  EXPECT_FALSE(d.lastKnown());
  d.add({0, 0, 10, 10});               // something moving
  d.add({200, 100, 210, 110}, false);  // a GUI command drawn anew
  d.keep();
  EXPECT_TRUE(d.lastKnown());
  d.begin(256, 128);
  d.add({100, 50, 110, 60});
  EXPECT_EQ(covered(d.rects(), 256, 128), touched({{0, 0, 10, 10}, {100, 50, 110, 60}}, 256, 128));
  // Another size, or a screen holding something else: the last frame is not known.
  d.keep();
  d.begin(255, 128);
  EXPECT_FALSE(d.lastKnown());
  d.keep();
  d.forget();
  EXPECT_FALSE(d.lastKnown());
  d.begin(255, 128);
  EXPECT_TRUE(d.rects().empty());
}

sw::DrawCommand quad(float x, float y, const sw::Texture* t = nullptr) {
  sw::DrawCommand c;
  c.rect = {x, y, 10, 10};
  c.clip = {0, 0, 1000, 1000};
  c.texture = t;
  return c;
}

std::vector<float> placesOf(const std::vector<sw::DrawCommand>& changed) {
  std::vector<float> xs;
  for (const auto& c : changed) xs.push_back(c.rect.x);
  return xs;
}

TEST(GuiChanges, OnlyCommandsThatDifferCountInTheirOldAndNewPlaces) {
  sw::GuiChanges changes;
  std::vector<sw::DrawCommand> changed;
  sw::DrawList list;
  list.commands = {quad(0, 0), quad(20, 0), quad(40, 0)};
  changes.compare(list, changed);
  EXPECT_EQ(placesOf(changed), (std::vector<float>{0, 20, 40})) << "the first list is all new";
  changes.compare(list, changed);
  EXPECT_TRUE(changed.empty());
  // One moves, one changes colour.
  list.commands[1].rect.x = 25;
  list.commands[2].color = sw::Vec4(0.5f);
  changes.compare(list, changed);
  EXPECT_EQ(placesOf(changed), (std::vector<float>{20, 25, 40, 40}));
  // One more in the middle: it and everything after it, old and new.
  list.commands.insert(list.commands.begin() + 1, quad(60, 0));
  changes.compare(list, changed);
  EXPECT_EQ(placesOf(changed), (std::vector<float>{25, 40, 60, 25, 40}));
  // One fewer at the end.
  list.commands.pop_back();
  changes.compare(list, changed);
  EXPECT_EQ(placesOf(changed), (std::vector<float>{40}));
}

TEST(GuiChanges, APictureNotOnTheGpuOrAnotherOneThereCountsAsChanged) {
  sw::GuiChanges changes;
  std::vector<sw::DrawCommand> changed;
  sw::Texture picture;
  sw::DrawList list;
  list.commands = {quad(0, 0, &picture)};
  changes.compare(list, changed);
  changes.compare(list, changed);
  EXPECT_EQ(changed.size(), 2u) << "not uploaded yet: it is drawn anew";
  picture.gpuId = 7;
  changes.compare(list, changed);
  EXPECT_EQ(changed.size(), 2u) << "uploaded since";
  changes.compare(list, changed);
  EXPECT_TRUE(changed.empty());
  picture.gpuId = 9;  // freed and made again
  changes.compare(list, changed);
  EXPECT_EQ(changed.size(), 2u);
}

}  // namespace

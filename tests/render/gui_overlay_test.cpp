// The GUI draw list over the 3D picture: placement in screen pixels from the top-left,
// texture coordinates, tint, clipping, batching by texture, and the GUI module's own list.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "palette_png.h"
#include "platform/core/behaviour.h"
#include "platform/gui/draw_list.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "render_fixture.h"

namespace {

using namespace swtest;
using sw::DrawCommand;
using sw::Rect;
using sw::Vec2;
using sw::Vec4;

const Rect kWhole{0, 0, float(OffscreenTest::kWidth), float(OffscreenTest::kHeight)};

sw::TexturePtr quadrants() {
  // Red, green on the top half; blue, white below. Large enough that filtering only blurs
  // the seams.
  auto t = std::make_shared<sw::Texture>();
  t->name = "quadrants";
  t->width = t->height = 32;
  const std::uint8_t colours[4][4] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const auto& c = colours[(y >= 16 ? 2 : 0) + (x >= 16 ? 1 : 0)];
      t->rgba.insert(t->rgba.end(), c, c + 4);
    }
  return t;
}

class GuiOverlay : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    show([](sw::Scene& s) {
      addCamera(s, 0.0f);
      addMesh(s, "Red", sw::Mesh::quad(), Vec4(0.9f, 0.1f, 0.1f, 1.0f), {0.0f, 2.0f, 0.0f},
              sw::Vec3(20.0f));
    });
  }
  void drawOver(const sw::DrawList& list) {
    frame();
    renderer->drawGui(list);
  }
};

// The font atlas's kind: one alpha byte a pixel, drawn as white with that alpha, then tinted.
TEST_F(GuiOverlay, AnAlphaOnlyTextureDrawsWhiteWithItsAlpha) {
  auto t = std::make_shared<sw::Texture>();
  t->name = "ink";
  t->width = t->height = 32;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) t->alpha.push_back(x < 16 ? 255 : 0);
  sw::DrawList list;
  list.commands.push_back({Rect{0, 0, 64, 32}, {0, 0}, {1, 1}, Vec4(1.0f), t.get(), kWhole});
  list.commands.push_back(
      {Rect{0, 40, 64, 32}, {0, 0}, {1, 1}, Vec4(0.0f, 1.0f, 0.0f, 1.0f), t.get(), kWhole});
  drawOver(list);
  EXPECT_GT(brightness(at(8, 16)), 750) << "the ink is white";
  EXPECT_TRUE(reddish(at(56, 16))) << "the scene shows where the alpha is 0";
  const auto green = at(8, 56);
  EXPECT_TRUE(green.g > 200 && green.r < 40 && green.b < 40) << "the tint colours the ink";
  EXPECT_TRUE(reddish(at(56, 56)));
}

TEST_F(GuiOverlay, QuadsLandInScreenPixelsFromTheTopLeftOverTheScene) {
  sw::DrawList list;
  list.commands.push_back({Rect{10, 5, 20, 10}, {0, 0}, {1, 1}, Vec4(1.0f), nullptr, kWhole});
  drawOver(list);
  EXPECT_GT(brightness(at(11, 6)), 750);
  EXPECT_GT(brightness(at(28, 14)), 750);
  EXPECT_TRUE(reddish(at(31, 6)));
  EXPECT_TRUE(reddish(at(11, 16)));
  EXPECT_TRUE(reddish(at(11, 3)));
}

TEST_F(GuiOverlay, TexturesAreUprightAndTintedByTheColour) {
  const auto tex = quadrants();
  sw::DrawList list;
  list.commands.push_back({Rect{40, 20, 40, 40}, {0, 0}, {1, 1}, Vec4(1.0f), tex.get(), kWhole});
  // The same picture through a half-strength tint.
  list.commands.push_back(
      {Rect{100, 20, 40, 40}, {0, 0}, {1, 1}, Vec4(0.5f, 0.5f, 0.5f, 1.0f), tex.get(), kWhole});
  drawOver(list);
  const Rgb tl = at(45, 25), tr = at(75, 25), bl = at(45, 55), br = at(75, 55);
  EXPECT_TRUE(reddish(tl)) << tl;
  EXPECT_TRUE(greenish(tr)) << tr;
  EXPECT_TRUE(bluish(bl)) << bl;
  EXPECT_GT(brightness(br), 750) << br;
  const Rgb half = at(135, 55);
  EXPECT_NEAR(half.r, 128, 4);
  EXPECT_NEAR(half.g, 128, 4);
}

TEST_F(GuiOverlay, NothingIsDrawnOutsideAQuadsClip) {
  sw::DrawList list;
  // A white quad clipped to its left half; one entirely outside its clip.
  list.commands.push_back(
      {Rect{10, 10, 40, 20}, {0, 0}, {1, 1}, Vec4(1.0f), nullptr, Rect{0, 0, 30, 100}});
  list.commands.push_back(
      {Rect{60, 60, 20, 20}, {0, 0}, {1, 1}, Vec4(1.0f), nullptr, Rect{0, 0, 30, 30}});
  drawOver(list);
  EXPECT_GT(brightness(at(28, 20)), 750);
  EXPECT_TRUE(reddish(at(32, 20)));
  EXPECT_TRUE(reddish(at(70, 70)));
}

TEST_F(GuiOverlay, ClippingKeepsThePictureInPlaceInsteadOfSquashingIt) {
  const auto tex = quadrants();
  sw::DrawList list;
  // Only the right half shows: green above, white below, where they were.
  list.commands.push_back(
      {Rect{40, 20, 40, 40}, {0, 0}, {1, 1}, Vec4(1.0f), tex.get(), Rect{60, 0, 100, 100}});
  drawOver(list);
  EXPECT_TRUE(greenish(at(65, 25))) << at(65, 25);
  EXPECT_GT(brightness(at(65, 55)), 750);
  EXPECT_TRUE(reddish(at(55, 25)));
}

TEST_F(GuiOverlay, LaterQuadsDrawOnTopAndAlphaBlends) {
  sw::DrawList list;
  list.commands.push_back(
      {Rect{10, 10, 40, 40}, {0, 0}, {1, 1}, Vec4(0, 0, 1, 1), nullptr, kWhole});
  list.commands.push_back(
      {Rect{20, 20, 40, 40}, {0, 0}, {1, 1}, Vec4(1, 1, 1, 0.5f), nullptr, kWhole});
  drawOver(list);
  EXPECT_TRUE(bluish(at(15, 15)));
  const Rgb mixed = at(30, 30);
  EXPECT_NEAR(mixed.r, 128, 4);
  EXPECT_NEAR(mixed.b, 255, 4);
}

// A GUI picture from an 8-bit palette file goes up as its indices and is coloured and filtered
// by the palette programs: the same pixels as its colours uploaded whole, at its own size (on
// whole pixels and between them) and scaled up and down, half-transparent colours, tint and
// clip included.
TEST_F(GuiOverlay, APalettePictureDrawsAsItsColoursDo) {
  swtest::Picture p{37, 23, {}, {}, {}};
  for (int i = 0; i < 40; ++i)
    p.palette.insert(p.palette.end(), {(unsigned char)(i * 6), (unsigned char)(250 - i * 5),
                                       (unsigned char)(i * i % 256)});
  for (int i = 0; i < 12; ++i) p.alphas.push_back((unsigned char)(i * 20));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.indices.push_back((unsigned char)((x + 3 * y) % 40));
  const std::vector<unsigned char> png = swtest::encode(p);
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) /
                                     ("swerve-palette-" + std::to_string(::getpid()) + ".png");
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  auto fromFile = std::make_shared<sw::Texture>();
  fromFile->name = "from file";
  fromFile->width = p.width;
  fromFile->height = p.height;
  fromFile->source = file.string();
  auto whole = std::make_shared<sw::Texture>();
  whole->name = "whole";
  whole->width = p.width;
  whole->height = p.height;
  int w = 0, h = 0, n = 0;
  unsigned char* rgba = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
  ASSERT_TRUE(rgba);
  whole->rgba.assign(rgba, rgba + size_t(w) * size_t(h) * 4);
  stbi_image_free(rgba);

  const auto screenWith = [&](const sw::Texture* t) {
    sw::DrawList list;
    list.commands.push_back({Rect{2, 3, 37, 23}, {0, 0}, {1, 1}, Vec4(1.0f), t, kWhole});
    list.commands.push_back({Rect{45, 2, 100, 61}, {0, 0}, {1, 1}, Vec4(1.0f), t, kWhole});
    list.commands.push_back(
        {Rect{5, 40, 24, 15}, {0, 0}, {1, 1}, Vec4(0.5f, 1.0f, 0.8f, 0.7f), t, kWhole});
    list.commands.push_back(
        {Rect{40, 66, 90, 50}, {0.2f, 0.1f}, {0.9f, 0.8f}, Vec4(1.0f), t, Rect{50, 70, 60, 25}});
    drawOver(list);
    return pixels();
  };
  const size_t before = renderer->uploadedTextureBytes();
  const std::vector<std::uint8_t> viaPalette = screenWith(fromFile.get());
  EXPECT_EQ(renderer->uploadedTextureBytes() - before, size_t(37 * 23 + 256 * 4))
      << "one byte a pixel and its palette";
  const std::vector<std::uint8_t> viaColours = screenWith(whole.get());
  std::filesystem::remove(file);
  ASSERT_EQ(viaPalette.size(), viaColours.size());
  int worst = 0, worstAtOwnSize = 0;
  for (size_t i = 0; i < viaPalette.size(); ++i) {
    const int d = std::abs(int(viaPalette[i]) - int(viaColours[i]));
    worst = std::max(worst, d);
    // The first quad covers (2, 3) to (39, 26) from the top-left.
    const int x = int(i / 4 % kWidth), y = int(i / 4 / kWidth);
    if (x >= 2 && x < 39 && y >= 3 && y < 26) worstAtOwnSize = std::max(worstAtOwnSize, d);
  }
  EXPECT_EQ(worstAtOwnSize, 0) << "at its own size a pixel is its texel";
  // Between texels the sampler rounds its weights to its own steps: a level, two where a
  // tinted, half-clear colour is blended over the scene.
  EXPECT_LE(worst, 2);
}

TEST_F(GuiOverlay, QuadsSharingATextureGoOutInOneDrawWhateverTheirClips) {
  const auto tex = quadrants();
  sw::DrawList list;
  for (int i = 0; i < 10; ++i)
    list.commands.push_back({Rect{float(i * 12), 70, 10, 10},
                             {0, 0},
                             {1, 1},
                             Vec4(1.0f),
                             tex.get(),
                             Rect{float(i * 12), 0, 8, 100}});
  list.commands.push_back({Rect{0, 0, 5, 5}, {0, 0}, {1, 1}, Vec4(1.0f), nullptr, kWhole});
  list.commands.push_back({Rect{0, 90, 5, 5}, {0, 0}, {1, 1}, Vec4(1.0f), tex.get(), kWhole});
  frame();
  const int before = renderer->stats().guiBatches;
  renderer->drawGui(list);
  EXPECT_EQ(renderer->stats().guiBatches - before, 3);
}

}  // namespace

namespace {

// Draws one picture through the real GUI, in reference pixels scaled to the screen.
class Picture : public sw::BehaviourOf<Picture> {
 public:
  sw::TexturePtr texture;
  void onGui() override {
    sw::Gui& gui = runtime().module<sw::Gui>();
    const sw::Vec2 s = runtime().screenSize();
    gui.setMatrix({s.x / 1280.0f, s.y / 800.0f, 1.0f});
    gui.drawTexture(sw::Rect{640, 400, 640, 400}, texture);
  }
};

using GuiModule = swtest::OffscreenTest;

TEST_F(GuiModule, EachFrameShowsTheGuisLastDrawingPassOverTheScene) {
  runtime->addModule<sw::Input>();
  runtime->addModule<sw::Gui>(*runtime);
  auto white = std::make_shared<sw::Texture>();
  white->name = "white";
  white->width = white->height = 1;
  white->rgba = {255, 255, 255, 255};
  show([&](sw::Scene& s) {
    addCamera(s, 0.0f);
    addMesh(s, "Red", sw::Mesh::quad(), Vec4(0.9f, 0.1f, 0.1f, 1.0f), {0.0f, 2.0f, 0.0f},
            sw::Vec3(20.0f));
    s.create("Hud").add<Picture>().texture = white;
  });
  // The bottom-right quarter of the screen is white, the rest shows the scene.
  EXPECT_GT(brightness(at(kWidth * 3 / 4, kHeight * 3 / 4)), 750);
  EXPECT_TRUE(reddish(at(kWidth / 4, kHeight / 4)));
  EXPECT_TRUE(reddish(at(kWidth / 2 - 2, kHeight / 2 - 2)));
  EXPECT_GT(brightness(at(kWidth / 2 + 1, kHeight / 2 + 1)), 750);
  EXPECT_GE(renderer->stats().guiBatches, 1);
}

}  // namespace

// The static world drawn once and reused while the camera is still: what reaches the screen
// equals the same frame drawn whole, and any change to the world, the view or the context
// shows in the very frame it happens.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "render_fixture.h"

namespace {

using namespace swtest;
using sw::Mesh;
using sw::Vec3;
using sw::Vec4;

constexpr int kSettle = sw::Renderer::kSettleFrames;

// Moves its object along x a little every frame, and up and down (a ball's bounce).
class Slide : public sw::BehaviourOf<Slide> {
 public:
  float step = 0.07f;
  float bounce = 0.0f;
  void update() override {
    ++frames_;
    const Vec3 p = object().position();
    object().setPosition({p.x + step, p.y + bounce * ((frames_ / 4) % 2 ? 1.0f : -1.0f), p.z});
  }

 private:
  int frames_ = 0;
};

sw::TexturePtr pattern(const char* name, bool holes) {
  auto t = std::make_shared<sw::Texture>();
  t->name = name;
  t->width = t->height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool on = (x / 2 + y / 2) % 2 == 0;
      t->rgba.insert(t->rgba.end(),
                     {std::uint8_t(on ? 230 : 90), std::uint8_t(on ? 200 : 150),
                      std::uint8_t(on ? 120 : 60), std::uint8_t(holes && !on ? 0 : 255)});
    }
  return t;
}

class StaticReuse : public OffscreenTest {
 public:
  sw::SceneObject *stand = nullptr, *wall = nullptr, *camera = nullptr;
  // More for the scene, when set.
  std::function<void(sw::Scene&)> more;

  // A still camera over a textured ground, a wall on a stand, a net with holes, a pane of
  // glass with a visor over it and a tinted screen far behind; a box slides behind the wall
  // and the glass and in front of the screen, a ball bounces with its shadow, a line hangs in
  // front.
  void build() {
    const sw::TexturePtr grass = pattern("grass", false), holes = pattern("holes", true);
    show([&](sw::Scene& s) {
      camera = &addCamera(s).object();
      auto& ground = addMesh(s, "Ground", Mesh::plane(40, 40), Vec4(1.0f), Vec3(0.0f));
      ground.get<sw::MeshRenderer>()->material.texture = grass;
      ground.get<sw::MeshRenderer>()->material.tiling = {10.0f, 10.0f};
      stand = &s.create("Stand");
      stand->setPosition({0.0f, 0.0f, 2.0f});
      wall = &addMesh(s, "Wall", Mesh::box(), Vec4(0.6f, 0.6f, 0.65f, 1.0f), {0.3f, 1.0f, 2.0f},
                      {1.4f, 2.0f, 0.3f});
      wall->setParent(stand);
      addMesh(s, "Post", Mesh::cylinder(), Vec4(0.9f, 0.9f, 0.2f, 1.0f), {-2.2f, 1.0f, 1.0f},
              {0.3f, 2.0f, 0.3f});
      auto& net = addMesh(s, "Net", Mesh::quad(), Vec4(1.0f), {-1.6f, 1.2f, 3.0f}, Vec3(1.6f));
      net.get<sw::MeshRenderer>()->material.texture = holes;
      net.get<sw::MeshRenderer>()->material.alphaCutoff = 0.5f;
      net.get<sw::MeshRenderer>()->material.doubleSided = true;
      auto& glass = addMesh(s, "Glass", Mesh::quad(), Vec4(0.3f, 0.5f, 1.0f, 0.4f),
                            {1.6f, 1.0f, 0.5f}, Vec3(1.2f));
      glass.get<sw::MeshRenderer>()->material.transparent = true;
      auto& visor = addMesh(s, "Visor", Mesh::quad(), Vec4(1.0f, 0.3f, 0.3f, 0.4f),
                            {2.0f, 1.3f, -0.5f}, Vec3(0.8f));
      visor.get<sw::MeshRenderer>()->material.transparent = true;
      auto& screen = addMesh(s, "Screen", Mesh::quad(), Vec4(0.9f, 0.9f, 0.2f, 0.5f),
                             {0.0f, 1.5f, 6.0f}, {8.0f, 3.0f, 1.0f});
      screen.get<sw::MeshRenderer>()->material.transparent = true;
      auto& box = addMesh(s, "Box", Mesh::box(), Vec4(0.9f, 0.15f, 0.1f, 1.0f), {0.2f, 0.7f, 4.0f},
                          Vec3(0.8f));
      box.add<Slide>();
      auto& ball = addMesh(s, "Ball", Mesh::sphere(), Vec4(1.0f), {1.2f, 0.4f, -1.5f}, Vec3(0.4f));
      ball.get<sw::MeshRenderer>()->castsShadow = true;
      auto& bounce = ball.add<Slide>();
      bounce.step = -0.03f;
      bounce.bounce = 0.08f;
      auto& line = s.create("Line").add<sw::LineRenderer>();
      line.setColors({0, 1, 0, 1}, {1, 1, 0, 1});
      line.setWidth(0.08f, 0.08f);
      const Vec3 points[] = {{-2.6f, 0.3f, -1.0f}, {-1.6f, 0.9f, 1.5f}, {-0.6f, 0.5f, 4.0f}};
      line.setPositions(points);
      if (more) more(s);
    });
  }

  // Frames until the still world is shown from its picture.
  void settle() {
    for (int i = 0; i < kSettle + 2; ++i) frame();
    ASSERT_GT(renderer->stats().meshesReused, 0) << "the still world is not being reused";
  }

  // The state of the last frame drawn whole, without the static picture.
  std::vector<std::uint8_t> drawnWhole() {
    renderer->setStaticReuse(false);
    renderer->render();
    renderer->setStaticReuse(true);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return pixels();
  }

  // Pixels of the screen (which may be smaller than the surface) that differ by more than a
  // level between the last frame and the same state drawn whole.
  int differencesFromWhole() {
    const std::vector<std::uint8_t> shown = pixels();
    const std::vector<std::uint8_t> whole = drawnWhole();
    const int w = int(runtime->screenSize().x), h = int(runtime->screenSize().y);
    int differing = 0;
    for (int y = kHeight - h; y < kHeight; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) {
          const size_t i = (size_t(y) * kWidth + size_t(x)) * 4 + size_t(c);
          if (std::abs(int(shown[i]) - int(whole[i])) > 1) {
            ++differing;
            break;
          }
        }
    return differing;
  }
};

TEST_F(StaticReuse, EachReusedFrameEqualsTheSameFrameDrawnWhole) {
  build();
  settle();
  std::vector<std::uint8_t> previous = pixels();
  for (int i = 0; i < 6; ++i) {
    frame();
    // Only the box, the ball, the glass the box passes behind and the visor over the glass
    // are drawn; the rest, the screen behind everything that moves included, comes from the
    // picture.
    EXPECT_EQ(renderer->stats().meshesDrawn, 4) << "frame " << i;
    EXPECT_EQ(renderer->stats().meshesReused, 5) << "frame " << i;
    EXPECT_FALSE(renderer->stats().staticRedrawn) << "frame " << i;
    const std::vector<std::uint8_t> now = pixels();
    EXPECT_NE(now, previous) << "frame " << i << ": the moving things must move";
    previous = now;
    EXPECT_EQ(differencesFromWhole(), 0) << "frame " << i;
  }
}

// Jumps between three places far apart near the eye, one a frame, below whatever else moves:
// nothing of where it was is covered again.
class Hop : public sw::BehaviourOf<Hop> {
 public:
  void update() override {
    const float x[] = {-1.2f, 0.0f, 1.2f};
    object().setPosition({x[++frames_ % 3], 0.15f, -3.5f});
  }

 private:
  int frames_ = 0;
};

// A HUD over the scene: a half-transparent pane that stays where the box slides behind it
// (drawn over itself it would darken), a marker that follows the bouncing ball, and a bar that
// grows every frame while `grows`.
class Hud : public sw::BehaviourOf<Hud> {
 public:
  sw::TexturePtr tint;
  bool grows = true;
  void update() override {
    if (grows) length_ = float(++frames_ % 50);
  }
  void onGui() override {
    sw::Gui& gui = runtime().module<sw::Gui>();
    gui.drawTexture(sw::Rect{40, 30, 80, 35}, tint);
    gui.drawTexture(sw::Rect{4, 90, 10 + length_ * 2, 6}, tint);
    const sw::Vec3 ball = runtime().scene()->find("Ball")->position();
    const sw::Vec3 at = camera->worldToScreenPoint(ball, runtime().screenSize());
    gui.drawTexture(sw::Rect{at.x - 3, runtime().screenSize().y - at.y - 20, 6, 6}, tint);
    // A mark that jumps from corner to corner.
    if (grows) gui.drawTexture(sw::Rect{frames_ % 2 ? 2.0f : 140.0f, 2, 16, 10}, tint);
  }
  sw::Camera* camera = nullptr;

 private:
  int frames_ = 0;
  float length_ = 0;
};

// On a screen that keeps its picture a frame puts back the still world, and draws the GUI, only
// where something changed since the last one.
class PartialRedraw : public StaticReuse {
 public:
  void SetUp() override {
    StaticReuse::SetUp();
    runtime->addModule<sw::Input>();
    runtime->addModule<sw::Gui>(*runtime);
    auto tint = std::make_shared<sw::Texture>();
    tint->name = "tint";
    tint->width = tint->height = 1;
    tint->rgba = {250, 240, 40, 110};
    more = [tint](sw::Scene& s) {
      addMesh(s, "Hopper", sw::Mesh::box(), Vec4(0.2f, 0.3f, 0.9f, 1.0f), {0.0f, 0.15f, -3.5f},
              Vec3(0.2f))
          .add<Hop>();
      auto& hud = s.create("Hud").add<Hud>();
      hud.tint = tint;
      hud.camera = s.find("Camera")->get<sw::Camera>();
    };
  }

  // Every frame from the scene's load until well after the still world is reused, each
  // presented as the host does, and the share of the screen each put back.
  std::vector<std::vector<std::uint8_t>> play(bool partial, std::vector<double>& shares) {
    renderer->setPartialRedraw(partial);
    build();
    std::vector<std::vector<std::uint8_t>> frames{pixels()};
    shares.assign(1, 0.0);
    for (int i = 0; i < kSettle + 16; ++i) {
      frame();
      backend->present();
      frames.push_back(pixels());
      shares.push_back(renderer->stats().repaintedShare);
    }
    return frames;
  }

  static int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
      n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
  }
};

TEST_F(PartialRedraw, TheOffscreenScreenStillShowsAFrameAfterItIsPresented) {
  ASSERT_TRUE(backend->keepsPicture()) << "the pbuffer lost its picture in a swap";
  build();
  frame();
  const std::vector<std::uint8_t> drawn = pixels();
  backend->present();
  backend->present();
  EXPECT_EQ(differing(pixels(), drawn), 0);
}

TEST_F(PartialRedraw, FramesRedrawnWhereTheyChangedEqualFramesPutBackWhole) {
  ASSERT_TRUE(backend->keepsPicture());
  std::vector<double> wholeShares, shares;
  const auto whole = play(false, wholeShares);
  const auto partial = play(true, shares);
  ASSERT_EQ(partial.size(), whole.size());
  int partialFrames = 0;
  for (size_t f = 0; f < whole.size(); ++f) {
    EXPECT_EQ(differing(partial[f], whole[f]), 0) << "frame " << f;
    if (f > 0) {
      EXPECT_NE(whole[f], whole[f - 1]) << "frame " << f << ": nothing moved";
    }
    EXPECT_TRUE(wholeShares[f] == 0 || wholeShares[f] == 1.0) << "frame " << f;
    partialFrames += shares[f] > 0 && shares[f] < 1;
  }
  // Every frame reusing the picture after the first one, which follows the picture drawn.
  EXPECT_GE(partialFrames, 14);
}

TEST_F(PartialRedraw, AFrameWhereNothingChangedPutsNothingBack) {
  build();
  settle();
  for (const char* name : {"Box", "Ball"})
    runtime->scene()->find(name)->get<Slide>()->setEnabled(false);
  runtime->scene()->find("Hopper")->get<Hop>()->setEnabled(false);
  runtime->scene()->find("Hud")->get<Hud>()->grows = false;
  // Lines and shadows are drawn anew every frame.
  runtime->scene()->find("Line")->setActive(false);
  runtime->scene()->find("Ball")->get<sw::MeshRenderer>()->castsShadow = false;
  // Once what stopped has joined the picture, nothing is drawn over it.
  for (int i = 0; i <= kSettle; ++i) frame();
  frame();
  EXPECT_FALSE(renderer->stats().staticRedrawn);
  EXPECT_EQ(renderer->stats().meshesDrawn, 0);
  EXPECT_EQ(renderer->stats().repaintedShare, 0.0);
  EXPECT_EQ(renderer->stats().guiBatches, 0);
  EXPECT_GT(renderer->stats().meshesReused, 0);
  EXPECT_EQ(differencesFromWhole(), 0);
}

TEST_F(PartialRedraw, APaneDrawnEachFrameThatHidesGoesInTheFrameItHides) {
  build();
  settle();
  frame();
  // The visor cannot join the picture (the glass behind it is drawn each frame, the box passing
  // behind that): drawn anew each frame, it is not part of what changed until it goes.
  runtime->scene()->find("Visor")->setActive(false);
  frame();
  EXPECT_FALSE(renderer->stats().staticRedrawn);
  EXPECT_LT(renderer->stats().repaintedShare, 1.0);
  EXPECT_EQ(differencesFromWhole(), 0);
}

TEST_F(PartialRedraw, AScreenThatKeepsNoPictureGetsTheWholeStillWorldEveryFrame) {
  renderer->setScreenKeepsPicture(false);
  build();
  settle();
  for (int i = 0; i < 4; ++i) {
    frame();
    EXPECT_EQ(renderer->stats().repaintedShare, 1.0) << "frame " << i;
    EXPECT_EQ(differencesFromWhole(), 0) << "frame " << i;
  }
}

TEST_F(PartialRedraw, GuiDrawnOutsideAFrameMakesTheNextOnePutEverythingBack) {
  build();
  settle();
  frame();
  ASSERT_LT(renderer->stats().repaintedShare, 1.0);
  sw::DrawList cover;
  cover.commands.push_back({sw::Rect{0, 0, float(kWidth), float(kHeight)},
                            {0, 0},
                            {1, 1},
                            Vec4(0.2f, 0.2f, 0.9f, 1.0f),
                            nullptr,
                            sw::Rect{0, 0, float(kWidth), float(kHeight)}});
  renderer->drawGui(cover);
  frame();
  EXPECT_EQ(renderer->stats().repaintedShare, 1.0);
  EXPECT_EQ(differencesFromWhole(), 0);
}

TEST_F(StaticReuse, AMovingCameraDrawsWholeAndThePictureGoesWithItsScene) {
  build();
  camera->add<Slide>().step = 0.01f;
  for (int i = 0; i < 3 * kSettle; ++i) {
    frame();
    EXPECT_EQ(renderer->stats().meshesReused, 0);
  }
  EXPECT_EQ(differencesFromWhole(), 0);
  camera->get<Slide>()->setEnabled(false);
  settle();
  EXPECT_TRUE(renderer->holdsStaticPicture());
  // A scene of a camera and the GUI alone, like the menu, has no still world to keep.
  runtime->registerScene("bare", [](sw::Scene& s) { addCamera(s); });
  runtime->loadScene("bare");
  for (int i = 0; i < 3 * kSettle; ++i) frame();
  EXPECT_FALSE(renderer->holdsStaticPicture());
}

// Android screens are multisampled. The picture is kept resolved and drawn back into every
// sample, so a pixel that a moving thing covers only in part may differ from the same frame
// drawn whole where a still edge crosses that pixel too; nowhere else.
class MultisampledStaticReuse : public StaticReuse {
 public:
  MultisampledStaticReuse() { samples = 4; }
};

TEST_F(MultisampledStaticReuse, ReusedFramesDifferFromWholeOnesOnlyAtTheEdgesOfWhatMoves) {
  GLint screenSamples = 0;
  glGetIntegerv(GL_SAMPLES, &screenSamples);
  ASSERT_EQ(screenSamples, 4) << "the offscreen driver gave no multisampled screen";
  build();
  settle();
  std::vector<std::vector<std::uint8_t>> shown, whole;
  // Its samples need not outlast a swap, even where the screen keeps its picture.
  renderer->setScreenKeepsPicture(true);
  for (int i = 0; i < 6; ++i) {
    frame();
    EXPECT_EQ(renderer->stats().meshesReused, 5) << "frame " << i;
    EXPECT_FALSE(renderer->stats().staticRedrawn) << "frame " << i;
    EXPECT_EQ(renderer->stats().repaintedShare, 1.0) << "frame " << i;
    shown.push_back(pixels());
    whole.push_back(drawnWhole());
  }
  // Without what is drawn over the picture (the moving things, the panes they pass behind): the
  // frames show that where none of those does.
  for (const char* name : {"Box", "Ball", "Line", "Glass", "Visor"})
    runtime->scene()->find(name)->setActive(false);
  frame();
  const std::vector<std::uint8_t> picture = pixels();
  const auto differs = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                          size_t pixel, int by) {
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int(a[pixel * 4 + c]) - int(b[pixel * 4 + c])) > by) return true;
    return false;
  };
  for (size_t f = 0; f < shown.size(); ++f) {
    int moving = 0, differing = 0, elsewhere = 0;
    for (size_t p = 0; p < size_t(kWidth) * kHeight; ++p) {
      const bool covered = differs(whole[f], picture, p, 0);
      moving += covered;
      if (differs(shown[f], whole[f], p, 1)) ++(covered ? differing : elsewhere);
    }
    EXPECT_GT(moving, 400) << "frame " << f << ": too little is drawn over the picture to tell";
    EXPECT_EQ(elsewhere, 0) << "frame " << f;
    EXPECT_LT(differing * 20, moving) << "frame " << f << ": more than the edges differ";
  }
}

struct Change {
  const char* what;
  std::function<void(StaticReuse&, sw::Runtime&, sw::Renderer&)> apply;
  bool changesThePicture = true;
  // The picture must be drawn again even though the view and the world are as they were.
  bool redraws = false;
};

class StaticReuseChange : public StaticReuse, public testing::WithParamInterface<Change> {};

TEST_P(StaticReuseChange, ShowsInTheFrameItHappensAndIsReusedOnceStillAgain) {
  // The same frames without the change, for the change to show against.
  build();
  settle();
  frame();
  const std::vector<std::uint8_t> without = drawnWhole();

  build();
  settle();
  GetParam().apply(*this, *runtime, *renderer);
  frame();
  if (GetParam().redraws) {
    EXPECT_TRUE(renderer->stats().staticRedrawn);
  }
  EXPECT_EQ(differencesFromWhole(), 0) << "in the frame of the change";
  if (GetParam().changesThePicture) {
    EXPECT_NE(pixels(), without) << "the change shows nothing: the case tests nothing";
  }
  settle();
  EXPECT_EQ(differencesFromWhole(), 0) << "once still again";
}

sw::MeshRenderer& wallLook(StaticReuse& t) {
  return *t.wall->get<sw::MeshRenderer>();
}

INSTANTIATE_TEST_SUITE_P(EveryChange, StaticReuseChange,
                         testing::Values(
                             Change{"a still mesh moves",
                                    [](StaticReuse& t, sw::Runtime&, sw::Renderer&) {
                                      t.wall->translate({0.9f, 0.0f, 0.0f});
                                    }},
                             Change{"its parent moves",
                                    [](StaticReuse& t, sw::Runtime&, sw::Renderer&) {
                                      t.stand->translate({0.0f, 0.5f, 0.0f});
                                    }},
                             Change{"it grows",
                                    [](StaticReuse& t, sw::Runtime&, sw::Renderer&) {
                                      t.wall->setLocalScale({2.0f, 2.0f, 0.3f});
                                    }},
                             Change{"its colour changes",
                                    [](StaticReuse& t, sw::Runtime&, sw::Renderer&) {
                                      wallLook(t).material.color = Vec4(0.1f, 0.2f, 0.9f, 1.0f);
                                    }},
                             Change{"its texture changes",
                                    [](StaticReuse& t, sw::Runtime&, sw::Renderer&) {
                                      wallLook(t).material.texture = pattern("new", false);
                                    }},
                             Change{"its mesh changes",
                                    [](StaticReuse& t, sw::Runtime&, sw::Renderer&) {
                                      wallLook(t).mesh = Mesh::sphere();
                                    }},
                             Change{"its renderer is disabled",
                                    [](StaticReuse& t, sw::Runtime&, sw::Renderer&) {
                                      wallLook(t).enabled = false;
                                    }},
                             Change{"its parent is deactivated",
                                    [](StaticReuse& t, sw::Runtime&, sw::Renderer&) {
                                      t.stand->setActive(false);
                                    }},
                             Change{"it is destroyed",
                                    [](StaticReuse& t, sw::Runtime& r, sw::Renderer&) {
                                      r.scene()->destroy(*t.wall);
                                    }},
                             Change{"a mesh is added",
                                    [](StaticReuse&, sw::Runtime& r, sw::Renderer&) {
                                      StaticReuse::addMesh(*r.scene(), "New", Mesh::box(),
                                                           Vec4(0.1f, 0.9f, 0.2f, 1.0f),
                                                           {-0.8f, 0.5f, 0.5f}, Vec3(0.6f));
                                    }},
                             Change{"the camera moves",
                                    [](StaticReuse& t, sw::Runtime&, sw::Renderer&) {
                                      t.camera->translate({0.3f, 0.0f, 0.0f});
                                    }},
                             Change{"the camera's lens changes",
                                    [](StaticReuse& t, sw::Runtime&, sw::Renderer&) {
                                      t.camera->get<sw::Camera>()->fieldOfView = 45.0f;
                                    }},
                             Change{"the light changes",
                                    [](StaticReuse&, sw::Runtime&, sw::Renderer& r) {
                                      r.settings().lightColor = Vec3(0.2f, 0.2f, 0.2f);
                                    }},
                             Change{"the sky changes",
                                    [](StaticReuse&, sw::Runtime&, sw::Renderer& r) {
                                      r.settings().skyZenith = Vec3(0.9f, 0.3f, 0.1f);
                                    }},
                             Change{"the screen shrinks",
                                    [](StaticReuse&, sw::Runtime& r, sw::Renderer&) {
                                      r.setScreenSize({120, 80});
                                    }},
                             Change{"the context is lost",
                                    [](StaticReuse&, sw::Runtime&, sw::Renderer& r) {
                                      r.contextLost();
                                      // What a new context may hold before its first frame. The old
                                      // picture's target is still there only because this context
                                      // survives.
                                      glClearColor(1, 0, 1, 1);
                                      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                                    },
                                    false, true}),
                         [](const testing::TestParamInfo<Change>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace

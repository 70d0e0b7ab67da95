// Offscreen frames of small scenes, checked at known pixels (tolerant of driver differences).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/gui/draw_list.h"
#include "platform/render/frame_capture.h"
#include "platform/render/texture_loader.h"
#include "render_fixture.h"

namespace {

using namespace swtest;
using sw::Mesh;
using sw::Vec3;
using sw::Vec4;

// Draws small scenes with the real renderer on a 160x100 offscreen screen and checks chosen pixels
// and the renderer's counters. show loads a scene and renders its first frame; a later change to
// settings, materials or objects reaches the picture with the next frame call, so the tests
// change, draw, then read. World points are turned into pixels through the main camera, or fixed
// places are read where the framing is known. The last tests cover the renderer's own life: being
// added late, and losing its context with textures from memory or from a file.
const Vec4 kGrass{0.2f, 0.6f, 0.2f, 1.0f};
const Vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
const Vec4 kBlue{0.1f, 0.2f, 0.9f, 1.0f};

// The red and blue objects stand at equal distances either side of the centre, so a mirrored
// picture would swap their colours.
void groundScene(sw::Scene& s) {
  OffscreenTest::addCamera(s);
  OffscreenTest::addMesh(s, "Ground", Mesh::plane(60, 60), kGrass, Vec3(0.0f));
  OffscreenTest::addMesh(s, "Red", Mesh::box(), kRed, {1.6f, 0.5f, 0.0f});
  OffscreenTest::addMesh(s, "Blue", Mesh::sphere(), kBlue, {-1.6f, 0.5f, 0.0f});
}

using SceneRender = OffscreenTest;

TEST_F(SceneRender, SkyGroundAndObjectsShowWhereTheCameraPutsThem) {
  show(groundScene);
  // Rows count down from the top here: row 2 is near the upper edge and row 97 near the lower one.
  const Rgb sky = at(kWidth / 2, 2), ground = at(kWidth / 2, kHeight - 3);
  EXPECT_GT(sky.b, 150) << sky;
  EXPECT_GT(sky.b, sky.r) << sky;
  EXPECT_TRUE(greenish(ground)) << ground;
  // +x is on the right of the picture: the red box right of centre, the blue ball left.
  const Vec3 redOnScreen =
      renderer->mainCamera()->worldToScreenPoint({1.6f, 0.5f, 0.0f}, runtime->screenSize());
  EXPECT_GT(redOnScreen.x, kWidth / 2);
  EXPECT_TRUE(reddish(atWorld({1.6f, 0.5f, 0.0f}))) << atWorld({1.6f, 0.5f, 0.0f});
  EXPECT_TRUE(bluish(atWorld({-1.6f, 0.5f, 0.0f}))) << atWorld({-1.6f, 0.5f, 0.0f});
  // Column 160 * 3 / 4 - 10 = 110 is fixed and does not come from the camera's projection, so a
  // projection that is wrong in the same way for drawing and for atWorld is still noticed. Screen
  // points count y upwards, hence the flip for the row.
  EXPECT_TRUE(reddish(at(kWidth * 3 / 4 - 10, int(kHeight - 1 - redOnScreen.y))));
  // The ground, the box and the ball; the sky is not counted as a mesh.
  EXPECT_EQ(renderer->stats().meshesDrawn, 3);
}

TEST_F(SceneRender, TheLightBrightensFacesTurnedToItAndTheAmbientLightsTheRest) {
  show(groundScene);
  const Rgb lit = at(kWidth / 2, kHeight - 3);
  // A black light adds nothing, which leaves the ambient part alone at the same ground pixel.
  renderer->settings().lightColor = Vec3(0.0f);
  frame();
  const Rgb ambientOnly = at(kWidth / 2, kHeight - 3);
  EXPECT_GT(lit.g, ambientOnly.g + 40) << lit << " vs " << ambientOnly;
  EXPECT_GT(ambientOnly.g, 20) << "ambient light alone still shows the ground";
  // The sphere's top (towards the light) is brighter than its bottom.
  renderer->settings() = sw::RenderSettings{};
  // The settings are back at their defaults, so the light is on again when the sphere is sampled.
  frame();
  // Both points are 0.2 nearer the camera than the ball's centre, one 0.43 above it and the other
  // 0.4 below, so they differ mainly in how far the surface turns up to the light.
  EXPECT_GT(brightness(atWorld({-1.6f, 0.93f, -0.2f})), brightness(atWorld({-1.6f, 0.1f, -0.2f})));
}

TEST_F(SceneRender, UnlitMaterialsShowTheirColourAsGiven) {
  show([](sw::Scene& s) {
    // With no pitch the camera looks level from a height of 2, straight at a board centred at that
    // height, so the middle pixel is on the board.
    addCamera(s, 0.0f);
    auto& o = addMesh(s, "Board", Mesh::quad(), Vec4(0.8f, 0.4f, 0.2f, 1.0f), {0.0f, 2.0f, 0.0f},
                      Vec3(3.0f));
    o.get<sw::MeshRenderer>()->material.unlit = true;
  });
  const Rgb c = at(kWidth / 2, kHeight / 2);
  // The colour times 255, with no light applied: 0.8 gives 204, 0.4 gives 102 and 0.2 gives 51.
  EXPECT_NEAR(c.r, 204, 3);
  EXPECT_NEAR(c.g, 102, 3);
  EXPECT_NEAR(c.b, 51, 3);
}

TEST_F(SceneRender, BackFacesAreCulledUnlessDoubleSided) {
  // A quad facing away from the camera (+z) is invisible unless it is double-sided.
  sw::SceneObject* quad = nullptr;
  // The builder is kept by the runtime and holds references to this test's locals, so the scene
  // must not be loaded again after the test body ends. The scene owns the quad; the pointer is
  // good while that scene is loaded.
  show([&](sw::Scene& s) {
    addCamera(s, 0.0f);
    quad = &addMesh(s, "Net", Mesh::quad(), kRed, {0.0f, 2.0f, 0.0f}, Vec3(3.0f));
    quad->setRotation(sw::eulerDegrees(0.0f, 180.0f, 0.0f));
    // A black clear colour with no sky makes a culled quad show as brightness 0, not as whatever
    // lies behind it.
    s.find("Camera")->get<sw::Camera>()->clearColor = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    renderer->settings().sky = false;
  });
  EXPECT_LT(brightness(at(kWidth / 2, kHeight / 2)), 10);
  // The material is read again for the next frame, so changing it on a live object is enough.
  quad->get<sw::MeshRenderer>()->material.doubleSided = true;
  frame();
  EXPECT_TRUE(reddish(at(kWidth / 2, kHeight / 2))) << at(kWidth / 2, kHeight / 2);
}

TEST_F(SceneRender, TransparentMeshesBlendBackToFrontWhateverTheSceneOrder) {
  show([](sw::Scene& s) {
    addCamera(s, 0.0f);
    s.find("Camera")->get<sw::Camera>()->clearColor = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // The near one first in the scene: drawn in scene order it would end up under the far one.
    for (auto [name, z, color] :
         {std::tuple{"Near", 0.0f, Vec4(1, 0, 0, 0.5f)}, {"Far", 2.0f, Vec4(0, 0, 1, 0.5f)}}) {
      // The camera is at z -6 and looks along +z, so the larger z is the farther quad.
      auto& o = addMesh(s, name, Mesh::quad(), color, {0.0f, 2.0f, z}, Vec3(4.0f));
      auto* mr = o.get<sw::MeshRenderer>();
      mr->material.transparent = true;
      mr->material.unlit = true;
    }
  });
  // show has already drawn a frame with the sky on. The frame that is sampled comes after this, so
  // the blend starts from black.
  renderer->settings().sky = false;
  frame();
  // Far blue over black, then near red over that: red 0.5, blue 0.25.
  const Rgb c = at(kWidth / 2, kHeight / 2);
  // Drawn the other way round, the two values would trade places: red near 64 and blue near 128.
  EXPECT_NEAR(c.r, 128, 4) << c;
  EXPECT_NEAR(c.b, 64, 4) << c;
}

TEST_F(SceneRender, AlphaCutoffPunchesHolesWithoutBlending) {
  auto checker = std::make_shared<sw::Texture>();
  checker->name = "holes";
  checker->width = checker->height = 16;
  // Opaque white on the left half, fully transparent on the right.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      checker->rgba.insert(checker->rgba.end(), 4, std::uint8_t(x < 8 ? 255 : 0));
  // The material is not marked transparent, so the holes have to come from the cutoff: alpha 1
  // passes 0.5 and alpha 0 does not.
  show([&](sw::Scene& s) {
    addCamera(s, 0.0f);
    s.find("Camera")->get<sw::Camera>()->clearColor = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    auto& o = addMesh(s, "Net", Mesh::quad(), Vec4(1.0f), {0.0f, 2.0f, 0.0f}, Vec3(2.0f));
    auto& m = o.get<sw::MeshRenderer>()->material;
    m.texture = checker;
    m.unlit = true;
    m.alphaCutoff = 0.5f;
  });
  renderer->settings().sky = false;
  frame();
  const Vec3 left =
      renderer->mainCamera()->worldToScreenPoint({-0.6f, 2.0f, 0.0f}, runtime->screenSize());
  const Vec3 right =
      renderer->mainCamera()->worldToScreenPoint({0.6f, 2.0f, 0.0f}, runtime->screenSize());
  EXPECT_GT(brightness(at(int(left.x), kHeight / 2)), 700);
  // The transparent texels are black in colour as well, so the blue seen here can come only from
  // the clear colour behind the hole.
  EXPECT_TRUE(bluish(at(int(right.x), kHeight / 2))) << at(int(right.x), kHeight / 2);
}

TEST_F(SceneRender, TexturesTileAcrossAMesh) {
  auto stripes = std::make_shared<sw::Texture>();
  stripes->name = "stripes";
  stripes->width = 2;
  stripes->height = 1;
  // One white and one black texel; repeated four times across, they make eight bands.
  stripes->rgba = {255, 255, 255, 255, 0, 0, 0, 255};
  show([&](sw::Scene& s) {
    addCamera(s, 0.0f);
    auto& o =
        addMesh(s, "Board", Mesh::quad(), Vec4(1.0f), {0.0f, 2.0f, 0.0f}, Vec3(4.0f, 4.0f, 1.0f));
    auto& m = o.get<sw::MeshRenderer>()->material;
    m.texture = stripes;
    m.tiling = {4.0f, 1.0f};
    m.unlit = true;
  });
  // Eight bands across: the brightness flips several times along the middle row.
  const sw::Camera* cam = renderer->mainCamera();
  const float x0 = cam->worldToScreenPoint({-1.9f, 2.0f, 0.0f}, runtime->screenSize()).x;
  const float x1 = cam->worldToScreenPoint({1.9f, 2.0f, 0.0f}, runtime->screenSize()).x;
  int flips = 0;
  // 382 is half of white's 765. Starting from the first pixel's own state keeps the loop from
  // counting a flip at its first step.
  bool bright = brightness(at(int(x0), kHeight / 2)) > 382;
  for (int x = int(x0); x <= int(x1); ++x) {
    const bool b = brightness(at(x, kHeight / 2)) > 382;
    flips += b != bright;
    bright = b;
  }
  // Eight bands meet at seven edges; six are asked for, which leaves one to spare.
  EXPECT_GE(flips, 6);
}

// Meshes with no picture take a build of the program that samples nothing: it must show what a
// white picture would, lit, fogged, from behind and blended alike.
TEST_F(SceneRender, AnUntexturedMeshShowsWhatAWhitePictureWould) {
  // The renderers are kept so that the second picture can change their texture and nothing else
  // about the scene.
  std::vector<sw::MeshRenderer*> drawn;
  show([&](sw::Scene& s) {
    addCamera(s);
    drawn.push_back(
        addMesh(s, "Ground", Mesh::plane(60, 60), kGrass, Vec3(0.0f)).get<sw::MeshRenderer>());
    drawn.push_back(
        addMesh(s, "Ball", Mesh::sphere(), kBlue, {-1.6f, 0.5f, 0.0f}).get<sw::MeshRenderer>());
    // The quad is turned away from the camera and made double-sided, so what shows is its back,
    // which covers the lighting of back faces.
    auto& back = addMesh(s, "Back", Mesh::quad(), kRed, {1.2f, 1.0f, 0.0f}, Vec3(1.5f));
    back.setRotation(sw::eulerDegrees(0.0f, 180.0f, 0.0f));
    back.get<sw::MeshRenderer>()->material.doubleSided = true;
    drawn.push_back(back.get<sw::MeshRenderer>());
    auto& pane = addMesh(s, "Pane", Mesh::box(), Vec4(1.0f, 0.8f, 0.2f, 0.5f), {0.0f, 0.6f, -1.0f});
    pane.get<sw::MeshRenderer>()->material.transparent = true;
    drawn.push_back(pane.get<sw::MeshRenderer>());
  });
  renderer->settings().fog = true;
  renderer->settings().fogStart = 2.0f;
  renderer->settings().fogEnd = 30.0f;
  // show's frame had no fog, so the picture to compare is taken from this one.
  frame();
  const std::vector<std::uint8_t> untextured = pixels();
  auto white = std::make_shared<sw::Texture>();
  white->name = "white";
  white->width = white->height = 2;
  // 2 x 2 pixels of four bytes, all 255: opaque white, which leaves a colour unchanged when
  // multiplied with it.
  white->rgba.assign(16, 255);
  for (sw::MeshRenderer* m : drawn) m->material.texture = white;
  frame();
  const std::vector<std::uint8_t> textured = pixels();
  ASSERT_EQ(untextured.size(), textured.size());
  int worst = 0;
  for (size_t i = 0; i < textured.size(); ++i)
    worst = std::max(worst, std::abs(int(untextured[i]) - int(textured[i])));
  // One step in 255 is allowed for rounding, and the worst channel of the whole picture must keep
  // to it.
  EXPECT_LE(worst, 1) << "the untextured build strays from a white picture";
}

TEST_F(SceneRender, OnlyActiveEnabledMeshesAreDrawn) {
  sw::SceneObject *red = nullptr, *blue = nullptr;
  show([&](sw::Scene& s) {
    addCamera(s);
    red = &addMesh(s, "Red", Mesh::box(), kRed, {1.6f, 0.5f, 0.0f});
    auto& parent = s.create("Parent");
    blue = &addMesh(s, "Blue", Mesh::sphere(), kBlue, {-1.6f, 0.5f, 0.0f});
    // Blue hangs under a parent with no mesh, so switching the parent off tests that a child goes
    // with it, while red is hidden through its own component.
    blue->setParent(&parent);
  });
  EXPECT_EQ(renderer->stats().meshesDrawn, 2);
  red->get<sw::MeshRenderer>()->enabled = false;
  runtime->scene()->find("Parent")->setActive(false);
  frame();
  EXPECT_EQ(renderer->stats().meshesDrawn, 0);
  EXPECT_FALSE(reddish(atWorld({1.6f, 0.5f, 0.0f})));
  runtime->scene()->find("Parent")->setActive(true);
  frame();
  // Blue is back with its parent; red stays out because its renderer is still disabled.
  EXPECT_EQ(renderer->stats().meshesDrawn, 1);
  EXPECT_TRUE(bluish(atWorld({-1.6f, 0.5f, 0.0f})));
}

TEST_F(SceneRender, ClonesShowAndDestroyedObjectsGo) {
  show([](sw::Scene& s) {
    addCamera(s);
    auto& t = s.createTemplate("Ball");
    sw::Material m;
    m.color = kRed;
    t.add<sw::MeshRenderer>(Mesh::sphere(), m);
  });
  sw::Scene& scene = *runtime->scene();
  // A template is not part of the drawn scene; its mesh appears once it is cloned.
  EXPECT_EQ(renderer->stats().meshesDrawn, 0);
  auto& ball = scene.clone(*scene.findTemplate("Ball"), {0.0f, 0.5f, 0.0f}, sw::identityRotation());
  frame();
  EXPECT_EQ(renderer->stats().meshesDrawn, 1);
  EXPECT_TRUE(reddish(atWorld({0.0f, 0.5f, 0.0f})));
  scene.destroy(ball);
  // Two frames pass before the count is read, so the check does not depend on whether a destroyed
  // object goes at the start or at the end of a frame.
  frame();
  frame();
  EXPECT_EQ(renderer->stats().meshesDrawn, 0);
}

TEST_F(SceneRender, TheActiveCameraWithTheHighestDepthIsTheMainOne) {
  sw::Camera *low = nullptr, *high = nullptr;
  show([&](sw::Scene& s) {
    low = &addCamera(s);
    low->depth = 0;
    // Red for this camera and blue for the other: with the sky off, a corner pixel tells which one
    // drew the frame.
    low->clearColor = Vec4(1, 0, 0, 1);
    auto& o = s.create("Other");
    high = &o.add<sw::Camera>();
    high->depth = 3;
    high->clearColor = Vec4(0, 0, 1, 1);
    renderer->settings().sky = false;
  });
  renderer->settings().sky = false;
  frame();
  EXPECT_EQ(renderer->mainCamera(), high);
  EXPECT_TRUE(bluish(at(1, 1)));
  // Switching off the object, not the camera component, must also take the camera out of the
  // choice, leaving the one with depth 0.
  high->object().setActive(false);
  frame();
  EXPECT_EQ(renderer->mainCamera(), low);
  EXPECT_TRUE(reddish(at(1, 1)));
}

TEST_F(SceneRender, WithNoCameraTheFrameIsClearedAndNothingBreaks) {
  show([](sw::Scene& s) { addMesh(s, "Red", Mesh::box(), kRed, Vec3(0.0f)); });
  EXPECT_EQ(renderer->mainCamera(), nullptr);
  // Read with at, since atWorld goes through the main camera and there is none here.
  EXPECT_EQ(brightness(at(kWidth / 2, kHeight / 2)), 0);
  EXPECT_EQ(renderer->stats().meshesDrawn, 0);
}

TEST_F(SceneRender, SettingsGoBackToDefaultsWhenTheSceneUnloads) {
  show(groundScene);
  renderer->settings().fog = true;
  renderer->settings().ambientColor = Vec3(1.0f);
  // The new scene is empty, without even a camera, so nothing in it could set the settings back.
  runtime->registerScene("other", [](sw::Scene&) {});
  runtime->loadScene("other");
  frame();
  EXPECT_FALSE(renderer->settings().fog);
  EXPECT_EQ(renderer->settings().ambientColor, sw::RenderSettings{}.ambientColor);
}

TEST_F(SceneRender, FogFadesFarThingsIntoItsColour) {
  show(groundScene);
  const Rgb near = at(kWidth / 2, kHeight - 3);
  renderer->settings().fog = true;
  // The grass has little red or blue, so a rise in those two channels has to come from the magenta
  // fog. The camera is 2 m above the ground, which puts even the nearest ground some way into a
  // fog that starts at 0.
  renderer->settings().fogColor = Vec3(1.0f, 0.0f, 1.0f);
  renderer->settings().fogStart = 0.0f;
  renderer->settings().fogEnd = 5.0f;
  frame();
  const Rgb fogged = at(kWidth / 2, kHeight - 3);
  EXPECT_GT(fogged.r, near.r + 60) << near << " -> " << fogged;
  EXPECT_GT(fogged.b, near.b + 60) << near << " -> " << fogged;
}

TEST_F(SceneRender, ABallCastsASoftShadowThatFadesWithHeight) {
  sw::SceneObject* ball = nullptr;
  show([&](sw::Scene& s) {
    addCamera(s, 20.0f);
    addMesh(s, "Ground", Mesh::plane(60, 60), kGrass, Vec3(0.0f));
    ball = &addMesh(s, "Ball", Mesh::sphere(), Vec4(1.0f), {0.0f, 1.2f, 0.0f}, Vec3(0.4f));
    ball->get<sw::MeshRenderer>()->castsShadow = true;
  });
  // Two points on the ground: one straight below the ball, the other 1.5 to the side and clear of
  // its shadow.
  const Vec3 under{0.0f, 0.0f, 0.0f}, aside{1.5f, 0.0f, 0.0f};
  const int shaded = brightness(atWorld(under)), open = brightness(atWorld(aside));
  EXPECT_LT(shaded, open - 30) << "under the ball " << shaded << ", beside it " << open;
  EXPECT_EQ(renderer->stats().shadows, 1);
  // High in the air the shadow is gone.
  ball->setPosition({0.0f, 6.0f, 0.0f});
  frame();
  // The counter falls to 0, so a shadow that has faded out is left undrawn and not blended in at
  // no strength.
  EXPECT_EQ(renderer->stats().shadows, 0);
  // open still holds the unshaded brightness from the first frame.
  EXPECT_NEAR(brightness(atWorld(under)), open, 6);
}

TEST_F(SceneRender, MeshesOutOfViewAreSkipped) {
  show([](sw::Scene& s) {
    addCamera(s);
    addMesh(s, "Behind", Mesh::box(), kRed, {0.0f, 1.0f, -20.0f});
    addMesh(s, "FarLeft", Mesh::box(), kRed, {-80.0f, 1.0f, 5.0f});
    addMesh(s, "Ahead", Mesh::box(), kRed, {0.0f, 1.0f, 5.0f});
    // Its centre is out of view but its bulk reaches in.
    addMesh(s, "Big", Mesh::box(), kBlue, {-9.0f, 1.0f, 5.0f}, Vec3(10.0f, 1.0f, 1.0f));
  });
  // Ahead and Big are drawn; Behind and FarLeft are culled. Each mesh is counted on one side or
  // the other, so the two add up to four.
  EXPECT_EQ(renderer->stats().meshesDrawn, 2);
  EXPECT_EQ(renderer->stats().meshesCulled, 2);
}

TEST_F(SceneRender, OpaqueMeshesAreDrawnInStateOrderNotSceneOrder) {
  // The boxes and balls take these three in turn. Drawn in scene order, the texture would change
  // at every one of the twelve meshes; grouped by texture, it changes three times.
  std::vector<sw::TexturePtr> textures;
  for (int i = 0; i < 3; ++i) {
    auto t = std::make_shared<sw::Texture>();
    t->name = "t" + std::to_string(i);
    t->width = t->height = 1;
    t->rgba = {std::uint8_t(80 * i), 200, 100, 255};
    textures.push_back(t);
  }
  show([&](sw::Scene& s) {
    addCamera(s);
    // Twelve boxes whose textures alternate in scene order.
    for (int i = 0; i < 12; ++i) {
      // Four to a row in three rows: i = 5 is column 1, row 1, at x -0.5 and y 1.5. Mesh and
      // texture repeat at different steps, 2 and 3, so each texture is used by both shapes.
      auto& o = addMesh(s, "Box", (i % 2) ? Mesh::box() : Mesh::sphere(), Vec4(1.0f),
                        {float(i % 4) - 1.5f, 0.5f + float(i / 4), 3.0f});
      o.setLocalScale(Vec3(0.5f));
      o.get<sw::MeshRenderer>()->material.texture = textures[size_t(i) % 3];
    }
  });
  frame();
  EXPECT_EQ(renderer->stats().meshesDrawn, 12);
  // One bind per texture; meshes switch at most once per texture group (plus the sky's).
  EXPECT_EQ(renderer->stats().textureChanges, 3);
  EXPECT_LE(renderer->stats().programChanges, 2);
}

TEST_F(SceneRender, ATextureWithoutPixelsDrawsWhiteAndWarnsOnce) {
  auto broken = std::make_shared<sw::Texture>();
  broken->name = "broken";
  broken->width = 64;
  broken->height = 64;  // no pixels
  show([&](sw::Scene& s) {
    addCamera(s, 0.0f);
    auto& o = addMesh(s, "Board", Mesh::quad(), Vec4(1.0f), {0.0f, 2.0f, 0.0f}, Vec3(3.0f));
    o.get<sw::MeshRenderer>()->material.texture = broken;
    o.get<sw::MeshRenderer>()->material.unlit = true;
  });
  // With show's frame this makes three drawn with the broken texture, against one warning in the
  // log.
  frame();
  frame();
  // White sums to 765, so 740 leaves a little room and still tells white from a tint or from the
  // sky.
  EXPECT_GT(brightness(at(kWidth / 2, kHeight / 2)), 740);
  EXPECT_EQ(countLogs("Texture 'broken' has no usable pixels"), 1);
}

TEST_F(SceneRender, SharedMeshesAreUploadedOnceAndFreedWhenTheirSceneGoes) {
  show([](sw::Scene& s) {
    addCamera(s);
    // The same pointer goes to five objects, so uploads must be counted by mesh and not by object:
    // two uploads serve six draws.
    auto shared = Mesh::box();
    for (int i = 0; i < 5; ++i)
      addMesh(s, "Box", shared, kRed, {float(i) - 2.0f, 0.5f, 2.0f}, Vec3(0.5f));
    addMesh(s, "Ball", Mesh::sphere(), kBlue, {0.0f, 2.0f, 2.0f});
  });
  EXPECT_EQ(renderer->uploadedMeshes(), 2);
  EXPECT_EQ(renderer->stats().meshesDrawn, 6);
  runtime->registerScene("empty", [](sw::Scene& s) { addCamera(s); });
  runtime->loadScene("empty");
  frame();
  EXPECT_EQ(renderer->stats().meshesDrawn, 0);
  // The boxes' scene is gone, and with it the meshes' users, so their GPU copies must be freed by
  // the end of the first frame after the change.
  EXPECT_EQ(renderer->uploadedMeshes(), 0);
}

}  // namespace

namespace {

using namespace swtest;

using RendererLifecycle = OffscreenTest;

TEST_F(RendererLifecycle, ARendererAddedToARunningSceneShowsWhatIsAlreadyThere) {
  // A second runtime on the same context, its scene running before any renderer exists.
  sw::Runtime other;
  other.log().setEcho(false);
  // The fixture's backend owns the context and the screen; this runtime just needs to be told the
  // size.
  other.setScreenSize(runtime->screenSize());
  other.registerScene("s", [](sw::Scene& s) {
    addCamera(s, 0.0f);
    addMesh(s, "Board", sw::Mesh::quad(), sw::Vec4(0.9f, 0.1f, 0.1f, 1.0f), {0.0f, 2.0f, 0.0f},
            sw::Vec3(3.0f));
  });
  other.loadScene("s");
  other.frame(1.0f / 60.0f);
  // The scene is already loaded, so the renderer has to look for existing objects and cannot rely
  // on hearing of them as they are added. It belongs to the local runtime and so goes before
  // TearDown drops the context.
  auto& late = other.addModule<sw::Renderer>(other);
  other.frame(1.0f / 60.0f);
  EXPECT_EQ(late.stats().meshesDrawn, 1);
  EXPECT_TRUE(reddish(at(kWidth / 2, kHeight / 2))) << at(kWidth / 2, kHeight / 2);
}

TEST_F(RendererLifecycle, AfterALostContextEverythingIsUploadedAgain) {
  auto tex = std::make_shared<sw::Texture>();
  tex->name = "blue";
  tex->width = tex->height = 1;
  // Made in memory with no file behind it, so these pixels are what a second upload has to work
  // from.
  tex->rgba = {20, 40, 230, 255};
  show([&](sw::Scene& s) {
    addCamera(s, 0.0f);
    auto& o =
        addMesh(s, "Board", sw::Mesh::quad(), sw::Vec4(1.0f), {0.0f, 2.0f, 0.0f}, sw::Vec3(3.0f));
    o.get<sw::MeshRenderer>()->material.texture = tex;
    o.get<sw::MeshRenderer>()->material.unlit = true;
  });
  ASSERT_TRUE(bluish(at(kWidth / 2, kHeight / 2)));
  // The context here survives, so this is the harder case: stale names must not be reused.
  renderer->contextLost();
  EXPECT_TRUE(renderer->ready());
  frame();
  EXPECT_TRUE(bluish(at(kWidth / 2, kHeight / 2))) << at(kWidth / 2, kHeight / 2);
  EXPECT_EQ(renderer->stats().meshesDrawn, 1);
}

// A texture read from a file lets its pixels go once on the GPU; after a lost context it is read
// from the file again. One first drawn by the GUI (no mipmaps) still draws on a mesh.
TEST_F(RendererLifecycle, FileTexturesKeepNoPixelsAndAreReadAgainAfterALostContext) {
  // The process id keeps test runs at the same time from sharing a file.
  const std::string path =
      testing::TempDir() + "/swerve-blue-" + std::to_string(::getpid()) + ".png";
  std::vector<std::uint8_t> blue;
  for (int i = 0; i < 16; ++i) blue.insert(blue.end(), {20, 40, 230, 255});
  std::string error;
  ASSERT_TRUE(sw::FrameCapture::writePng(path, 4, 4, blue, error)) << error;
  const sw::TexturePtr tex = sw::loadPngTexture(path, error);
  ASSERT_TRUE(tex) << error;
  sw::DrawList list;
  // Rectangle, texture corners, tint, texture and clip, here the whole screen. The texture is a
  // raw pointer, so tex must outlive the draw.
  list.commands.push_back({sw::Rect{0, 0, 8, 8},
                           {0, 0},
                           {1, 1},
                           sw::Vec4(1.0f),
                           tex.get(),
                           sw::Rect{0, 0, float(kWidth), float(kHeight)}});
  // This comes before the scene is shown, so the GUI is the first to upload the texture and the
  // mesh has to cope with what it left.
  renderer->drawGui(list);
  EXPECT_TRUE(tex->rgba.empty());
  // Emptying a vector keeps its memory, so the size alone would not prove that it was given back.
  EXPECT_EQ(tex->rgba.capacity(), 0u) << "the pixels' memory is still held";
  show([&](sw::Scene& s) {
    addCamera(s, 0.0f);
    auto& o =
        addMesh(s, "Board", sw::Mesh::quad(), sw::Vec4(1.0f), {0.0f, 2.0f, 0.0f}, sw::Vec3(3.0f));
    o.get<sw::MeshRenderer>()->material.texture = tex;
    o.get<sw::MeshRenderer>()->material.unlit = true;
  });
  EXPECT_TRUE(bluish(at(kWidth / 2, kHeight / 2))) << at(kWidth / 2, kHeight / 2);
  // The pixels are gone from memory by now, so the next frame can get them only by reading the
  // file again.
  renderer->contextLost();
  frame();
  EXPECT_TRUE(bluish(at(kWidth / 2, kHeight / 2))) << at(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(tex->rgba.empty());
  EXPECT_EQ(tex->rgba.capacity(), 0u) << "the pixels' memory is still held";
  // Removed last, because the file must still exist for the reload after the lost context.
  std::remove(path.c_str());
}

}  // namespace

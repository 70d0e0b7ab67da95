// Fragment counts of a frame (Renderer::countFragments): walls that fill the view, seen through
// a real offscreen context, give whole numbers of fragments per pixel that say what the frame
// shaded and what its depth test turned away; counting off, the picture is the one drawn before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render_fixture.h"

namespace {

using namespace swtest;
using sw::FragmentCount;
using sw::Mesh;
using sw::Vec3;
using sw::Vec4;

// A wall facing the camera, far wider and taller than the view at its distance.
void addWall(sw::Scene& s, const char* name, float z, Vec4 color) {
  OffscreenTest::addMesh(s, name, Mesh::quad(), color, {0.0f, 2.0f, z}, Vec3(400.0f));
}

struct CountCase {
  const char* name;
  bool nearWall, farWall;
  float paneZ;  // a half-transparent wall at this distance; 0 for none
  double shaded, rasterised;
};

class FragmentCounts : public OffscreenTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(FragmentCounts, AreWholeNumbersPerPixelForWallsThatFillTheView) {
  const CountCase& c = GetParam();
  show([&](sw::Scene& s) {
    addCamera(s, 0.0f);
    if (c.nearWall) addWall(s, "Near", 20.0f, Vec4(0.8f, 0.2f, 0.2f, 1.0f));
    if (c.farWall) addWall(s, "Far", 60.0f, Vec4(0.2f, 0.2f, 0.8f, 1.0f));
    if (c.paneZ > 0) {
      addWall(s, "Pane", c.paneZ, Vec4(0.2f, 0.8f, 0.2f, 0.5f));
      s.find("Pane")->get<sw::MeshRenderer>()->material.transparent = true;
    }
  });
  renderer->countFragments(FragmentCount::Shaded);
  frame();
  EXPECT_DOUBLE_EQ(renderer->stats().fragmentsPerPixel, c.shaded);
  renderer->countFragments(FragmentCount::Rasterised);
  frame();
  EXPECT_DOUBLE_EQ(renderer->stats().fragmentsPerPixel, c.rasterised);
}

// The sky is drawn after the opaque meshes over the whole screen and shaded only where they
// left the far plane; the nearer of two walls is drawn first and hides the other; a pane
// blends over what is in front of the far plane, unless a wall hides it.
INSTANTIATE_TEST_SUITE_P(
    Walls, FragmentCounts,
    ::testing::Values(CountCase{"onlythesky", false, false, 0.0f, 1.0, 1.0},
                      CountCase{"onewall", true, false, 0.0f, 1.0, 2.0},
                      CountCase{"onewallbehindanother", true, true, 0.0f, 1.0, 3.0},
                      CountCase{"apaneoverthesky", false, false, 10.0f, 2.0, 2.0},
                      CountCase{"apaneinfrontofawall", true, false, 10.0f, 2.0, 3.0},
                      CountCase{"apanebehindawall", true, false, 40.0f, 1.0, 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

class FragmentCounting : public OffscreenTest {};

TEST_F(FragmentCounting, AStillWorldPutBackCountsOneAPixelAndCountingOffGivesThePictureBack) {
  show([&](sw::Scene& s) {
    addCamera(s);
    addMesh(s, "Ground", Mesh::plane(40, 40), Vec4(0.3f, 0.7f, 0.3f, 1.0f), Vec3(0.0f));
    addWall(s, "Wall", 30.0f, Vec4(0.8f, 0.2f, 0.2f, 1.0f));
    addMesh(s, "Glass", Mesh::quad(), Vec4(0.3f, 0.5f, 1.0f, 0.4f), {0.0f, 1.0f, 2.0f}, Vec3(1.5f));
    s.find("Glass")->get<sw::MeshRenderer>()->material.transparent = true;
  });
  // Still for long enough, every frame puts the kept picture back and draws nothing over it;
  // on a screen that keeps its picture, where nothing changed, it puts nothing back.
  ASSERT_TRUE(backend->keepsPicture());
  renderer->setPartialRedraw(false);
  for (int i = 0; i < 3 * sw::Renderer::kSettleFrames; ++i) frame();
  ASSERT_GT(renderer->stats().meshesReused, 0);
  const std::vector<std::uint8_t> picture = pixels();
  for (const bool partial : {false, true}) {
    renderer->setPartialRedraw(partial);
    frame();
    for (FragmentCount what : {FragmentCount::Shaded, FragmentCount::Rasterised}) {
      renderer->countFragments(what);
      frame();
      EXPECT_GT(renderer->stats().meshesReused, 0);
      EXPECT_DOUBLE_EQ(renderer->stats().fragmentsPerPixel, partial ? 0.0 : 1.0);
    }
    renderer->countFragments(FragmentCount::Off);
  }
  renderer->countFragments(FragmentCount::Off);
  frame();
  EXPECT_EQ(renderer->stats().fragmentsPerPixel, 0.0);
  EXPECT_EQ(pixels(), picture);
  // Drawn whole, it is the same picture too.
  renderer->setStaticReuse(false);
  frame();
  EXPECT_EQ(pixels(), picture);
}

}  // namespace

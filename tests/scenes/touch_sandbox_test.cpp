// The touch tools' sandboxes as the program loads them: a path dragged on the grass of "Path
// Sandbox" sends the ball along its curve, and a drag in "Look Sandbox" turns the view. Input
// goes through the Input module as a finger's raw events, or as the mouse's SDL events through
// the SDL backend; the rendering tests draw on an offscreen GL ES context.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game_play_fixture.h"
#include "offscreen_fixture.h"
#include "platform/core/camera.h"
#include "platform/render/line_renderer.h"
#include "scenes/look_sandbox_scene.h"
#include "scenes/path_sandbox_scene.h"
#include "touch/mouse_lock.h"
#include "touch/run_path_on_lift.h"

namespace swtest {
namespace {

using sw::Vec2;
using sw::Vec3;
using Type = sw::InputEventType;

class TouchSandbox : public GamePlayFixture {
 protected:
  sw::Camera& lens() { return *sw::findMainCamera(scene()); }
  Vec2 pixel(Vec3 world) { return Vec2(lens().worldToScreenPoint(world, rt.screenSize())); }
  int count(const std::string& name) {
    int n = 0;
    for (const auto& o : scene().objects()) n += o->name() == name && o->isLive();
    return n;
  }
  sw::SceneObject& ball() { return object(PathSandboxScene::kBallName); }
  sw::LineRenderer& line() { return *object(PathSandboxScene::kLineName).get<sw::LineRenderer>(); }

  // Down at the first ground point, a move to each of the others, one frame each; not lifted.
  void drawOnGrass(const std::vector<Vec3>& path) {
    finger(Type::TouchDown, pixel(path.front()));
    step();
    for (size_t i = 1; i < path.size(); ++i) {
      finger(Type::TouchMove, pixel(path[i]));
      step();
    }
  }
  // A bend across the grass in front of the ball, `n` points.
  static std::vector<Vec3> bend(int n) {
    std::vector<Vec3> p;
    for (int i = 0; i < n; ++i) {
      const float u = float(i) / float(n - 1);
      p.push_back({-8.0f + 16.0f * u, 0.0f, 30.0f + 8.0f * std::sin(u * 3.14159f)});
    }
    return p;
  }
  // Where the camera looks, as yaw to the right and pitch up, degrees.
  static Vec2 aim(const sw::SceneObject& camera) {
    const Vec3 f = camera.rotation() * sw::kForward;
    return {glm::degrees(std::atan2(f.x, f.z)), glm::degrees(std::asin(f.y))};
  }
};

TEST_F(TouchSandbox, PathSandboxRunsTheBallAlongTheDrawnPathAndDropsItBackOnTheGrass) {
  ASSERT_NO_FATAL_FAILURE(load(PathSandboxScene::kName));
  step(10);  // the ball settles on the grass
  const Vec3 home = ball().position();
  const std::vector<Vec3> path = bend(12);
  drawOnGrass(path);
  EXPECT_EQ(count(PathSandboxScene::kMarkerName), 12);
  EXPECT_EQ(line().positionCount(), 0) << "no line while drawing";

  finger(Type::TouchUp, pixel(path.back()));
  step();
  EXPECT_EQ(count(PathSandboxScene::kMarkerName), 0);
  ASSERT_EQ(line().positionCount(), 24);
  EXPECT_LT(glm::distance(line().position(0), home), 0.05f) << "the line starts at the ball";
  // The last marker stood over the end of the drag, 0.5 up per move.
  const Vec3 end = line().position(23);
  EXPECT_NEAR(end.x, path.back().x, 0.05f);
  EXPECT_NEAR(end.z, path.back().z, 0.05f);
  EXPECT_FLOAT_EQ(end.y, 0.5f * 11.0f);

  stepSeconds(RunPathOnLift::kRunSeconds);
  EXPECT_LT(glm::distance(ball().position(), end), 0.2f) << "at the end of the curve";
  stepSeconds(0.6f);
  EXPECT_EQ(line().positionCount(), 0) << "the line goes 1.5 s after the lift";
  stepSeconds(4.0f);
  EXPECT_NEAR(ball().position().y, home.y, 0.05f) << "back on the grass";
  EXPECT_NEAR(ball().position().x, end.x, 1.0f);
  EXPECT_NEAR(ball().position().z, end.z, 1.0f);
  EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(TouchSandbox, PathSandboxTapDoesNotMoveTheBall) {
  ASSERT_NO_FATAL_FAILURE(load(PathSandboxScene::kName));
  step(10);
  const Vec3 home = ball().position();
  tap(pixel({4.0f, 0.0f, 30.0f}));
  EXPECT_EQ(count(PathSandboxScene::kMarkerName), 0);
  stepSeconds(1.0f);
  EXPECT_LT(glm::distance(ball().position(), home), 0.01f);
  EXPECT_EQ(line().positionCount(), 0);
}

TEST_F(TouchSandbox, EachSandboxIsLeftByItsMenuButtonOrTheBackKey) {
  for (const char* sandbox : {PathSandboxScene::kName, LookSandboxScene::kName}) {
    for (const bool button : {true, false}) {
      SCOPED_TRACE(std::string(sandbox) + (button ? ": the button" : ": the back key"));
      ASSERT_NO_FATAL_FAILURE(load(sandbox));
      step();
      if (button) {
        // The menu button in the top-left corner (16, 14, 160, 80 reference pixels).
        tap({96.0f, 800.0f - 54.0f});
      } else {
        sw::InputEvent back;
        back.type = Type::Key;
        back.key = sw::kKeyBack;
        input().pushEvent(back);
        step();
      }
      step();
      EXPECT_EQ(rt.sceneName(), names::kMainMenuScene);
    }
  }
}

TEST_F(TouchSandbox, LookSandboxDragTurnsTheViewFromThePenaltySpot) {
  ASSERT_NO_FATAL_FAILURE(load(LookSandboxScene::kName));
  sw::SceneObject& camera = object(names::kMainCamera);
  EXPECT_NEAR(camera.position().z, PitchLayout::kGoalLineZ - PitchLayout::kPenaltySpotDepth, 1e-4f);
  EXPECT_NEAR(aim(camera).x, 0.0f, 1e-3f) << "facing the goal";
  // 200 pixels right and 300 up at 0.2 degrees a pixel: 40 degrees right, pitch stops at 20.
  const Vec2 from{400.0f, 200.0f};
  finger(Type::TouchDown, from);
  step();
  for (int i = 1; i <= 10; ++i) {
    finger(Type::TouchMove, from + Vec2(20.0f, 30.0f) * float(i));
    step();
  }
  finger(Type::TouchUp, from + Vec2(200.0f, 300.0f));
  step();
  EXPECT_NEAR(aim(camera).x, 40.0f, 0.01f);
  EXPECT_NEAR(aim(camera).y, 20.0f, 0.01f);
  EXPECT_EQ(camera.position().z, PitchLayout::kGoalLineZ - PitchLayout::kPenaltySpotDepth);
}

// --- drawn on an offscreen GL ES context --------------------------------------------------------

class TouchSandboxRender : public Offscreen<TouchSandbox> {
 protected:
  // Pixels that are the path line's yellow to red: strong red, little blue.
  static int linePixels(const std::vector<std::uint8_t>& p) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb c = at(p, x, y);
        n += c.r > 200 && c.b < 60 && c.r > c.g;
      }
    return n;
  }
};

TEST_F(TouchSandboxRender, TheDrawnPathShowsItsMarkersThenItsLine) {
  ASSERT_NO_FATAL_FAILURE(load(PathSandboxScene::kName));
  step(5);
  // The boards' reds and oranges count too: the line is measured against them.
  const int boards = linePixels(pixels());

  const std::vector<Vec3> path = bend(10);
  drawOnGrass(path);
  // Each marker shows in volt over the grass where it stands.
  const auto drawing = pixels();
  int shown = 0;
  for (const auto& o : scene().objects()) {
    if (o->name() != PathSandboxScene::kMarkerName || !o->isLive()) continue;
    const Vec3 s = lens().worldToScreenPoint(o->position(), rt.screenSize());
    const Rgb c = at(drawing, int(s.x), kHeight - 1 - int(s.y));
    shown += c.r > 150 && c.g > 180 && c.b < 90;
  }
  EXPECT_GE(shown, 8);

  finger(Type::TouchUp, pixel(path.back()));
  step(3);
  const auto running = pixels();
  EXPECT_GT(linePixels(running), boards + 150) << "the yellow-to-red line";
  stepSeconds(1.6f);
  EXPECT_EQ(linePixels(pixels()), boards) << "and it goes";
}

TEST_F(TouchSandboxRender, DraggingShowsAnotherPartOfTheStadium) {
  ASSERT_NO_FATAL_FAILURE(load(LookSandboxScene::kName));
  step(2);
  const auto ahead = pixels();
  finger(Type::TouchDown, {60.0f, 100.0f});
  step();
  for (int i = 1; i <= 5; ++i) {
    finger(Type::TouchMove, {60.0f + 40.0f * float(i), 100.0f});
    step();
  }
  const auto turned = pixels();
  // 200 pixels at 0.2 degrees a pixel: the goal (white posts in the middle) is out of sight.
  int changed = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgb a = at(ahead, x, y), b = at(turned, x, y);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    }
  EXPECT_GT(changed, kWidth * kHeight / 4);
  EXPECT_NEAR(aim(object(names::kMainCamera)).x, 40.0f, 0.01f);
}

// --- with the mouse, through the SDL backend's events, as in a window ----------------------------

class TouchSandboxMouse : public TouchSandboxRender {
 protected:
  // A mouse event where a world point shows, in SDL's window points (origin top-left).
  void mouse(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = int(at.x);
      e.motion.y = kHeight - 1 - int(at.y);
      e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = int(at.x);
      e.button.y = kHeight - 1 - int(at.y);
      held = type == SDL_MOUSEBUTTONDOWN;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // One frame of the host: its events, then the runtime.
  void hostFrame() {
    ASSERT_TRUE(backend->pumpEvents());
    step();
  }
  bool held = false;
};

TEST_F(TouchSandboxMouse, TheMouseDrawsAPathAndTheBallRuns) {
  ASSERT_NO_FATAL_FAILURE(load(PathSandboxScene::kName));
  step(5);
  const Vec3 home = ball().position();
  const std::vector<Vec3> path = bend(8);
  mouse(SDL_MOUSEBUTTONDOWN, pixel(path.front()));
  hostFrame();
  for (size_t i = 1; i < path.size(); ++i) {
    mouse(SDL_MOUSEMOTION, pixel(path[i]));
    hostFrame();
  }
  EXPECT_EQ(count(PathSandboxScene::kMarkerName), 8);
  mouse(SDL_MOUSEBUTTONUP, pixel(path.back()));
  hostFrame();
  EXPECT_EQ(count(PathSandboxScene::kMarkerName), 0);
  EXPECT_EQ(line().positionCount(), 16);
  stepSeconds(0.5f);
  EXPECT_GT(glm::distance(ball().position(), home), 1.0f);
}

// Inside the editor the look follows the mouse with no button held.
TEST_F(TouchSandboxMouse, InTheEditorTheLookFollowsTheMouse) {
  rt.platform().editor = true;
  input().setMouseActsAsTouch(false);
  ASSERT_NO_FATAL_FAILURE(load(LookSandboxScene::kName));
  mouse(SDL_MOUSEMOTION, {100.0f, 100.0f});
  hostFrame();
  for (int i = 1; i <= 5; ++i) {
    mouse(SDL_MOUSEMOTION, {100.0f + 20.0f * float(i), 100.0f});
    hostFrame();
  }
  // 100 pixels at 0.2 degrees a pixel.
  EXPECT_NEAR(aim(object(names::kMainCamera)).x, 20.0f, 0.01f);
}

}  // namespace
}  // namespace swtest

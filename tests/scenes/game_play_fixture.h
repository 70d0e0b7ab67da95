#pragma once
// A real runtime with every module a headless run has, the game's scenes and the generated
// assets: "Game Play" exactly as the program loads it. Input goes in as raw touch events,
// through the Input module, as a finger would.

#include <gtest/gtest.h>

#include <string>

#include "match/constants.h"
#include "match/game_controller.h"
#include "match/scene_contract.h"
#include "match/shared_state.h"
#include "platform/audio/audio.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/host/module_set.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/texture_loader.h"
#include "platform/tween/tweens.h"
#include "scenes/game_play_scene.h"
#include "scenes/pitch_layout.h"
#include "scenes/scenes.h"
#include "scoring/how_bouncy.h"

// GameController's working state on the real "Game Play", for tests (the class names this
// probe its friend; the match tests' small scene has its own GameControllerProbe).
class GamePlayProbe {
 public:
  static sw::SceneObject* ball(const GameController& gc) { return gc.tempBall.get(); }
  static bool kicked(const GameController& gc) { return gc.flik; }
  static bool canKick(const GameController& gc) { return gc.canPlayNow && gc.timeToGo && !gc.flik; }
  static int swingType(const GameController& gc) { return gc.swingType; }
  static float swingFactor(const GameController& gc) { return gc.swingFactor; }
  static int camview(const GameController& gc) { return gc.camview; }
  static void setSwing(GameController& gc, int type, float factor) {
    gc.swingType = type;
    gc.swingFactor = factor;
  }
};

namespace swtest {

// The fixed step: one physics step per frame keeps long tables quick.
inline constexpr float kDt = 0.02f;

// Which outcome flag rose.
enum class Outcome { None, Goal, Miss, Large, Medium, Small, Clock };

inline const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::None:
      return "none";
    case Outcome::Goal:
      return "goal";
    case Outcome::Miss:
      return "miss";
    case Outcome::Large:
      return "large";
    case Outcome::Medium:
      return "medium";
    case Outcome::Small:
      return "small";
    case Outcome::Clock:
      return "clock";
  }
  return "?";
}

// The outcome the flags show now, in the order the score award reads them.
inline Outcome raisedOutcome() {
  if (HowBouncy::oioi) return Outcome::Goal;
  if (HowBouncy::istarget) {
    if (HowBouncy::large) return Outcome::Large;
    if (HowBouncy::med) return Outcome::Medium;
    if (HowBouncy::small) return Outcome::Small;
  }
  if (HowBouncy::isclok) return Outcome::Clock;
  if (HowBouncy::miss) return Outcome::Miss;
  return Outcome::None;
}

class GamePlayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    Constants::CURRENT_MODE = names::kTargetMode;
    rt.log().setEcho(false);
    rt.trace().captureInMemory(true);
    addModules();
    rt.resources().setAssetFolder(SWERVE_TEST_ASSET_DIR);
    registerScenes(rt);
  }
  void TearDown() override { resetSharedState(); }

  // What a headless run has, without the host and its advertising.
  virtual void addModules() { sw::addGameModules(rt, {.drawsGui = true}); }

  // Loads the scene and runs its first frame.
  void load(const std::string& name = names::kGamePlayScene) {
    rt.loadScene(name);
    rt.frame(kDt);
    ASSERT_NE(rt.scene(), nullptr)
        << "the scene was rejected: " << ::testing::PrintToString(errors());
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.frame(kDt);
  }
  void stepSeconds(float s) { step(int(s / kDt + 0.5f)); }

  sw::Scene& scene() { return *rt.scene(); }
  sw::SceneObject& object(const std::string& name) {
    sw::SceneObject* o = scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  sw::SceneObject& camera() { return object(names::kMainCamera); }
  GameController& gc() { return *camera().get<GameController>(); }
  sw::Input& input() { return rt.module<sw::Input>(); }

  // Raw finger events for the next frame, in screen pixels (origin bottom-left).
  void finger(sw::InputEventType type, sw::Vec2 at) {
    sw::InputEvent e;
    e.type = type;
    e.id = 0;
    e.position = at;
    input().pushEvent(e);
  }
  // A tap: down in one frame, up in the next.
  void tap(sw::Vec2 at) {
    finger(sw::InputEventType::TouchDown, at);
    step();
    finger(sw::InputEventType::TouchUp, at);
    step();
  }
  // A swipe of `d` pixels from `from`: down, then moved and up in the next frame. Returns
  // after the frame that handled the release (the kick's frame).
  void swipe(sw::Vec2 d, sw::Vec2 from = {640.0f, 120.0f}) {
    finger(sw::InputEventType::TouchDown, from);
    step();
    finger(sw::InputEventType::TouchMove, from + d);
    step();
    finger(sw::InputEventType::TouchUp, from + d);
    step();
  }

  // Loads the match, skips the intro with a tap and runs the countdown to its end.
  void startMatch() {
    ASSERT_NO_FATAL_FAILURE(load());
    stepSeconds(1.5f);  // the first ball comes after 1 s
    tap({640.0f, 400.0f});
    for (int i = 0; i < 400 && !GamePlayProbe::canKick(gc()); ++i) step();
    ASSERT_TRUE(GamePlayProbe::canKick(gc())) << "the countdown did not end";
  }

  // Error lines written so far.
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == "error" ||
          (r.value("kind", "") == "log" && r.value("level", "") == "error"))
        out.push_back(r.dump());
    return out;
  }

  sw::Runtime rt;
};

}  // namespace swtest

#pragma once
// The match HUD as the player meets it: what the match camera drew in the last drawing pass,
// taps on those controls' screen rectangles through the Input module, and a shot that ends in
// an outcome so the replay button comes up.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "modes/mode_controller.h"
#include "shot_runner.h"

namespace swtest {

class HudFixture : public ShotRunner {
 protected:
  // Widgets the match camera drew in the last drawing pass, in drawing order.
  std::vector<nlohmann::json> hud() {
    std::vector<nlohmann::json> out;
    for (const auto& w : rt.module<sw::Gui>().traceWidgets())
      if (w["object"] == names::kMainCamera) out.push_back(w);
    return out;
  }
  // One line a widget: kind, then its texture, style or text, whichever it has.
  std::vector<std::string> hudSummary() {
    std::vector<std::string> out;
    for (const auto& w : hud()) {
      std::string what = w["texture"].get<std::string>();
      if (what.empty()) what = w["style"].get<std::string>();
      if (w["kind"] == "label") what = w["text"].get<std::string>();
      out.push_back(w["kind"].get<std::string>() + " " + what);
    }
    return out;
  }
  // The first widget drawn with this texture or style; fails the test when there is none.
  nlohmann::json widget(const std::string& textureOrStyle) {
    for (const auto& w : hud())
      if (w["texture"] == textureOrStyle || w["style"] == textureOrStyle) return w;
    ADD_FAILURE() << "no widget " << textureOrStyle << " in "
                  << ::testing::PrintToString(hudSummary());
    return nlohmann::json::object();
  }
  // A tap on the middle of a widget's screen rectangle (top-left origin) as a finger gives it
  // (bottom-left origin).
  void tapOn(const nlohmann::json& w) {
    if (!w.contains("screen")) return;
    const auto& r = w["screen"];
    const float x = r[0].get<float>() + r[2].get<float>() * 0.5f;
    const float y = r[1].get<float>() + r[3].get<float>() * 0.5f;
    tap({x, rt.screenSize().y - y});
  }

  // A shot from the far spot with a swing that scores a goal; the ball crosses the goal line
  // about 1.1 s after the kick.
  static Shot scoringShot() {
    return {.spawn = 2, .swipe = {10.0f, 200.0f}, .swingType = 1, .swingFactor = 0.8f};
  }
  // Takes the shot and runs until its outcome has spawned the next ball.
  void shotThenNextBall(const Shot& s = scoringShot()) {
    const ShotResult r = shoot(s);
    ASSERT_TRUE(r.kicked);
    ASSERT_NE(r.outcome, Outcome::None) << "the shot found no outcome";
    step();  // the score award replaces the ball
    ASSERT_TRUE(GameController::rep_button);
  }

  // The names of the replay button, the panel's picture and the camera buttons' styles.
  static constexpr const char* kReplayButton = "hud/replay_btn";
  static constexpr const char* kCameraStyles[3] = {"left camera", "top camera", "rite camera"};

  // Taps the replay button, then camera v's button (1 left, 2 top, 3 right). Returns after
  // the frame that made the choice.
  void chooseCamera(int v) {
    tapOn(widget(kReplayButton));
    ASSERT_TRUE(GameController::showReplyCams) << "the replay button did not open the panel";
    tapOn(widget(kCameraStyles[v - 1]));
  }
};

}  // namespace swtest

#pragma once
// "Game Play" as the program loads it, with the game screen's working state readable and the
// player's taps on reference rectangles going through the Input module and the GUI.

#include <string>
#include <vector>

#include "game_play_fixture.h"
#include "modes/mode_controller.h"
#include "scoring/target_moving.h"

// ModeController's working state, for tests (the class names this probe its friend).
class ModeControllerProbe {
 public:
  static int cnt(const ModeController& mc) { return mc.cnt; }
  static bool tenper(const ModeController& mc) { return mc.tenper; }
  static bool repp(const ModeController& mc) { return mc.repp; }
  static int high(const ModeController& mc) { return mc.high; }
};

namespace swtest {

// Reference rectangles of the game screen's buttons (1280 x 800, origin top-left) with the
// scene's textures: pause 96 x 96, main menu, restart and resume 200 x 80.
struct Buttons {
  static constexpr sw::Rect pause{1154, 674, 96, 96};
  static constexpr sw::Rect pausedMainMenu{190, 450, 200, 100};
  static constexpr sw::Rect resume{540, 450, 200, 100};
  static constexpr sw::Rect pausedRestart{840, 450, 210, 105};
  static constexpr sw::Rect overMainMenu{140, 450, 200, 100};
  static constexpr sw::Rect overRestart{990, 450, 200, 105};
};

class GameScreenFixture : public GamePlayFixture {
 protected:
  ModeController& mc() { return *object(names::kModeControllerObject).get<ModeController>(); }

  // Taps the middle of a reference rectangle, as a finger on a 1280 x 800 screen does.
  void tapButton(sw::Rect r) { tap({r.x + r.w * 0.5f, 800.0f - (r.y + r.h * 0.5f)}); }

  // The widgets the game screen drew in the last drawing pass.
  std::vector<nlohmann::json> screenWidgets() {
    std::vector<nlohmann::json> out;
    for (const auto& w : rt.module<sw::Gui>().traceWidgets())
      if (w["object"] == names::kModeControllerObject) out.push_back(w);
    return out;
  }
  bool shows(const std::string& field, const std::string& value) {
    for (const auto& w : screenWidgets())
      if (w[field] == value) return true;
    return false;
  }

  // Trace records of one kind since `from` (an index into the records).
  std::vector<nlohmann::json> records(const std::string& kind, size_t from = 0) {
    std::vector<nlohmann::json> out;
    const auto& all = rt.trace().records();
    for (size_t i = from; i < all.size(); ++i)
      if (all[i].value("kind", "") == kind) out.push_back(all[i]);
    return out;
  }
  size_t mark() { return rt.trace().records().size(); }
  int messagesSince(size_t from, const std::string& name) {
    int n = 0;
    for (const auto& r : records("message", from)) n += r.value("name", "") == name;
    return n;
  }
  int logsSince(size_t from, const std::string& text) {
    int n = 0;
    for (const auto& r : records("log", from)) n += r.value("text", "") == text;
    return n;
  }
  std::vector<std::string> clipsSince(size_t from) {
    std::vector<std::string> out;
    for (const auto& r : records("audio", from)) out.push_back(r.value("clip", ""));
    return out;
  }

  // A shot that misses wide, aimed away from the goal on the ball's own side.
  void missWide() {
    sw::SceneObject* ball = GamePlayProbe::ball(gc());
    ASSERT_NE(ball, nullptr);
    swipe({ball->position().x < 1.0f ? -300.0f : 300.0f, 200.0f});
  }
  // Steps until the outcome flag of the ball in play has risen and been handled.
  bool untilOutcome(float limitSeconds = 8.0f) {
    for (int i = 0; i < int(limitSeconds / kDt); ++i) {
      step();
      if (raisedOutcome() != Outcome::None) {
        step();
        return true;
      }
    }
    return false;
  }
  // Steps until the ball in play can be kicked.
  bool untilKickable() {
    for (int i = 0; i < 400; ++i) {
      if (GamePlayProbe::canKick(gc()) && GamePlayProbe::ball(gc())) return true;
      step();
    }
    return false;
  }
  // Raises an outcome flag for one frame, as the ball's hit classification would; then one
  // more frame, in which the next ball starts.
  void raise(bool& flag) {
    flag = true;
    step();
    flag = false;
    step();
  }
};

}  // namespace swtest

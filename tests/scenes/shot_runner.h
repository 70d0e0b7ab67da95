#pragma once
// Shots taken the way a player takes them: a ball placed on a spot, a chosen swing, a swipe
// through the Input module; then the ball's path and the outcome flag that ends the shot.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "game_play_fixture.h"
#include "scoring/target_moving.h"

namespace swtest {

struct Shot {
  // Spawn point 0..6, or -1 for the first ball's spot (the template's pose).
  int spawn = -1;
  // End minus start of the swipe, in reference pixels (the fixture's screen is 1280x800).
  sw::Vec2 swipe{0.0f, 180.0f};
  int swingType = 0;
  float swingFactor = 0.0f;
  // Where the large target waits (its sweep is held still for the table).
  float largeX = PitchLayout::kSweepHalfWidth;
};

struct ShotResult {
  bool kicked = false;
  Outcome outcome = Outcome::None;
  // Seconds from the kick to the outcome flag.
  float flagSeconds = -1.0f;
  // Seconds from the kick to the ball's centre crossing the goal line, and where it crossed.
  float lineSeconds = -1.0f;
  sw::Vec2 atLine{0.0f};
  // The first counted touch decides the outcome: seen at once by the counters.
  Outcome firstCounted = Outcome::None;
  // Where the ball was when it was counted.
  sw::Vec3 atCount{0.0f};
  // The longest the ball lay still on top of the crossbar, in seconds.
  float stillOnBarSeconds = 0.0f;
};

// The ball lies on top of the crossbar, barely moving.
inline bool stillOnBar(const sw::SceneObject& ball) {
  using L = PitchLayout;
  const sw::Vec3 p = ball.position();
  const auto* body = ball.get<sw::RigidBody>();
  return p.y > L::kCrossbarY && p.y < L::kFrameTopY + 2.0f * L::kBallRadius &&
         std::abs(p.z - L::kGoalLineZ) < L::kPostRadius + L::kBallRadius &&
         std::abs(p.x) < L::kFrameOuterX && body && glm::length(body->velocity()) < 0.5f;
}

inline sw::Vec3 spotOf(int spawn) {
  return spawn < 0 ? PitchLayout::kBallHome : PitchLayout::kSpawnPoints[size_t(spawn)];
}

class ShotRunner : public GamePlayFixture {
 protected:
  static constexpr float kOutcomeLimit = 6.0f;

  void SetUp() override {
    GamePlayFixture::SetUp();
    if (mode) Constants::CURRENT_MODE = mode;
    startMatch();
    large_ = scene().find(names::kTargetLarge);
    ASSERT_NE(large_, nullptr);
    large_->get<TargetMoving>()->setEnabled(false);
  }

  // Waits for the ball in play to be ready for a kick.
  bool readyForKick() {
    for (int i = 0; i < 200; ++i) {
      step();
      if (GamePlayProbe::canKick(gc()) && GamePlayProbe::ball(gc()) &&
          raisedOutcome() == Outcome::None && counted() == Outcome::None)
        return true;
    }
    return false;
  }

  // The first kind of touch counted for the ball in play.
  static Outcome counted() {
    if (HowBouncy::gol_count > 0) return Outcome::Goal;
    if (HowBouncy::tar_count > 0) {
      if (HowBouncy::large) return Outcome::Large;
      if (HowBouncy::med) return Outcome::Medium;
      if (HowBouncy::small) return Outcome::Small;
    }
    if (HowBouncy::clok_count > 0) return Outcome::Clock;
    if (HowBouncy::mis_count > 0) return Outcome::Miss;
    return Outcome::None;
  }

  // Takes the shot. With `untilFlag`, runs until its outcome flag rises (at most 6 s); else
  // stops at the first counted touch and spawns the next ball at once.
  ShotResult shoot(const Shot& s, bool untilFlag = true) {
    ShotResult r;
    if (!readyForKick()) return r;
    large_->setPosition({s.largeX, PitchLayout::kLargeHome.y, PitchLayout::kLargeHome.z});
    sw::SceneObject* ball = GamePlayProbe::ball(gc());
    ball->setPosition(spotOf(s.spawn));
    ball->setRotation(sw::identityRotation());
    auto* body = ball->get<sw::RigidBody>();
    body->setVelocity(sw::Vec3(0.0f));
    body->setAngularVelocity(sw::Vec3(0.0f));
    GamePlayProbe::setSwing(gc(), s.swingType, s.swingFactor);
    swipe(s.swipe);
    r.kicked = GamePlayProbe::kicked(gc());
    if (!r.kicked) return r;

    sw::ObjectRef ref(ball);
    sw::Vec3 last = ball->position();
    float still = 0.0f;
    const int limit = int(kOutcomeLimit / kDt + 0.5f);
    for (int f = 1; f <= limit; ++f) {
      step();
      if (r.firstCounted == Outcome::None) {
        r.firstCounted = counted();
        if (ref) r.atCount = ref->position();
      }
      if (ref) {
        const sw::Vec3 now = ref->position();
        if (r.lineSeconds < 0 && last.z < PitchLayout::kGoalLineZ &&
            now.z >= PitchLayout::kGoalLineZ) {
          const float k = (PitchLayout::kGoalLineZ - last.z) / (now.z - last.z);
          r.lineSeconds = (float(f - 1) + k) * kDt;
          r.atLine = {last.x + (now.x - last.x) * k, last.y + (now.y - last.y) * k};
        }
        last = now;
        still = stillOnBar(*ref.get()) ? still + kDt : 0.0f;
        r.stillOnBarSeconds = std::max(r.stillOnBarSeconds, still);
      }
      if (!untilFlag && r.firstCounted != Outcome::None) {
        r.outcome = r.firstCounted;
        if (ref) scene().destroy(*ref.get());
        gc().InstantiateBallRandomly();
        return r;
      }
      if (untilFlag && raisedOutcome() != Outcome::None) {
        r.outcome = raisedOutcome();
        r.flagSeconds = float(f) * kDt;
        return r;
      }
    }
    // Nothing counted it: clear the way for the next shot.
    if (ref) scene().destroy(*ref.get());
    gc().InstantiateBallRandomly();
    return r;
  }

  sw::SceneObject* large_ = nullptr;
  // The mode of the match, when not the fixture's "TargetMode".
  const char* mode = nullptr;
};

}  // namespace swtest

#pragma once
// What the ball in play did, as a player watching it saw it: where it passed the goal line
// and whether it struck the woodwork. It sits on the ball and reads, never decides: the
// outcome stays HowBouncy's. The coaching lines and the banners read the last reading.

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class ShotReading : public sw::BehaviourOf<ShotReading> {
 public:
  enum class Woodwork { None, Post, Bar };
  // Where the ball passed the plane of the goal line.
  enum class Passage { NotYet, InMouth, OverBar, Wide };

  struct Reading {
    Woodwork woodwork = Woodwork::None;
    // The frame of the first strike on the woodwork.
    std::int64_t woodworkFrame = -1;
    Passage passage = Passage::NotYet;
    // Where it passed the goal line (x, y), or where it was last when it never did.
    sw::Vec2 atLine{0.0f};
    // The ball was replayed: nothing of it is the player's.
    bool replay = false;
    // The frame its miss banner appeared in (the frame the miss was counted).
    std::int64_t missFrame = -1;
  };

  // --- scene settings: the goal mouth -------------------------------------------------------
  float goalLineZ = 0.0f;
  // Inner faces of the posts (|x|) and underside of the crossbar.
  float mouthHalfWidth = 0.0f;
  float mouthHeight = 0.0f;
  // Name of the bodies of the goal frame.
  const char* frameName = "";

  // The reading of the ball in play (or of the last one, once it is gone). It is what the
  // player saw, not match state: nothing of the rules reads it, each ball's creation starts it
  // afresh, so it stays out of the shared state's table.
  static const Reading& last() { return last_; }
  // Forgets the last reading (a new match).
  static void clear() { last_ = Reading(); }
  // The ball's miss banner appeared in `frame`.
  static void noteMissShown(std::int64_t frame) { last_.missFrame = frame; }

  void start() override;
  void update() override;
  void onContact(sw::SceneObject& other) override;

 private:
  static Reading last_;
  sw::Vec3 previous_{0.0f};
};

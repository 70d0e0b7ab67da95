#pragma once
// An outcome banner on the screen (on the popup templates HowBouncy clones): it pops in over
// the middle of the picture, clear of the score panel and the clock, keeps its shape at every
// screen shape, and is gone once the next ball is in play.
//
// It never contradicts the score: a goal, target or bonus banner counted after the ball's
// miss was counted in an earlier frame stays hidden (that miss decides the shot), and a miss
// counted by a strike on the frame reads as "POST!" or "BAR!".

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"

class ShotBanner : public sw::BehaviourOf<ShotBanner> {
 public:
  enum class Kind { Goal, Points, Miss };

  // --- scene settings ------------------------------------------------------------------------
  Kind kind = Kind::Points;
  sw::TexturePtr picture;
  // A miss banner shows these instead when the woodwork counted the miss.
  sw::TexturePtr postPicture, barPicture;

  // Height and top of the banner, in reference pixels (1280 x 800).
  static constexpr float kHeight = 130.0f;
  static constexpr float kTop = 118.0f;
  // Where a banner of `pictureSize` stands on a screen of `screen` pixels, in reference
  // pixels: centred, its picture's shape kept (the reference space stretches with the screen).
  static sw::Rect placement(sw::Vec2 screen, sw::Vec2 pictureSize);

  // Whether it will be shown at all (decided when it appears).
  bool counts() const { return !hidden_; }
  // The picture it shows now; null while it shows nothing.
  const sw::Texture* shownPicture() const;

  void onEnable() override;
  void update() override;
  void onGui() override;

 private:
  std::int64_t bornFrame_ = -1;
  bool hidden_ = false;
  // The shot it belongs to is over: the next ball is in play.
  bool gone_ = false;
  float age_ = 0.0f;
};

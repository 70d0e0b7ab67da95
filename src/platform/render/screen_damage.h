#pragma once
// Which parts of a screen that keeps its picture between frames must be drawn again, on a grid
// of tiles: everything drawn over the kept still world this frame, and what was drawn over it
// in the last frame (its trace must go). Elsewhere the screen already shows the still world.

#include <cstdint>
#include <vector>

#include "screen_regions.h"

namespace sw {

class ScreenDamage {
 public:
  // Pixels on a tile's side: coarse enough that marking and merging cost little, fine enough
  // that a ball or a line of text takes a few.
  static constexpr int kTile = 16;

  // Starts this frame's tiles on a screen of this size (another size forgets the last frame).
  void begin(int width, int height);
  // Marks the tiles a rectangle touches this frame; `nextFrameToo` when what is drawn there must
  // be taken away in the next frame (a moving thing), not only drawn anew in this one.
  void add(const PixelRect& r, bool nextFrameToo = true);
  // Whether the last frame's tiles are known: it was drawn over the same still world, and the
  // screen still holds it.
  bool lastKnown() const { return lastKnown_; }
  // This frame's tiles and the last frame's as rectangles (runs of tiles merged across rows),
  // and the share of the screen they cover.
  const std::vector<PixelRect>& rects();
  double share() const { return share_; }
  // This frame was drawn over the still world and stays on the screen: its tiles become the
  // last frame's.
  void keep();
  // The screen holds something else now (a frame drawn whole, another picture, nothing).
  void forget() { lastKnown_ = false; }

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> now_, last_;
  std::vector<PixelRect> rects_;
  double share_ = 0;
  bool lastKnown_ = false;
};

}  // namespace sw

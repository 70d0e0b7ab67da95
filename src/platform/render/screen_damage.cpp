/*
 * Keeps a byte of marks per screen tile and turns the marked tiles into rectangles to repaint.
 * Each frame runs begin, add for what is drawn, rects, then keep, which hands the marks to the
 * next frame. The share is worked out by rects, so it must be read after it.
 */
#include "screen_damage.h"

#include <algorithm>

namespace sw {

void ScreenDamage::begin(int width, int height) {
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    now_.assign(size_t(columns_) * size_t(rows_), 0);
    last_.assign(now_.size(), 0);
    lastKnown_ = false;
    return;
  }
  std::fill(now_.begin(), now_.end(), std::uint8_t(0));
}

void ScreenDamage::add(const PixelRect& r, bool nextFrameToo) {
  // Bit 1 repaints the tile in this frame only; bit 2 is also read from last_ by rects a frame
  // later.
  const std::uint8_t mark = nextFrameToo ? 3 : 1;
  const int x0 = std::max(r.x0, 0), y0 = std::max(r.y0, 0);
  const int x1 = std::min(r.x1, width_), y1 = std::min(r.y1, height_);
  if (x1 <= x0 || y1 <= y0) return;
  // The high ends are excluded, hence the minus one: a rectangle from 16 to 32 marks tile 1 alone.
  for (int row = y0 / kTile; row <= (y1 - 1) / kTile; ++row)
    for (int c = x0 / kTile; c <= (x1 - 1) / kTile; ++c) now_[size_t(row * columns_ + c)] |= mark;
}

const std::vector<PixelRect>& ScreenDamage::rects() {
  rects_.clear();
  long long covered = 0;
  // Rectangles that end on the row above may grow by this row's run of the same span.
  size_t open = 0;
  for (int row = 0; row < rows_; ++row) {
    const size_t openBefore = open;
    open = rects_.size();
    const int y0 = row * kTile, y1 = std::min(y0 + kTile, height_);
    for (int c = 0; c < columns_;) {
      const auto dirty = [&](int col) {
        const size_t i = size_t(row) * size_t(columns_) + size_t(col);
        return now_[i] != 0 || (lastKnown_ && (last_[i] & 2) != 0);
      };
      if (!dirty(c)) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < columns_ && dirty(c)) ++c;
      const PixelRect run{start * kTile, y0, std::min(c * kTile, width_), y1};
      covered += (long long)(run.x1 - run.x0) * (y1 - y0);
      const auto above = std::find_if(
          rects_.begin() + long(openBefore), rects_.begin() + long(open),
          [&](const PixelRect& o) { return o.x0 == run.x0 && o.x1 == run.x1 && o.y1 == y0; });
      if (above != rects_.begin() + long(open)) {
        // Carried down: it stays open for the next row.
        PixelRect grown = *above;
        grown.y1 = y1;
        // Erasing shifts this row's rectangles down one place, so open must follow for the next
        // search to start at the right one.
        rects_.erase(above);
        --open;
        rects_.push_back(grown);
      } else {
        rects_.push_back(run);
      }
    }
  }
  share_ = width_ > 0 && height_ > 0 ? double(covered) / (double(width_) * double(height_)) : 0;
  return rects_;
}

void ScreenDamage::keep() {
  // The swap leaves old marks in now_, which begin must clear before the next add.
  last_.swap(now_);
  lastKnown_ = true;
}

}  // namespace sw

#pragma once
// The rows of an 8-bit palette PNG (what the asset build ships) as palette indices, a few at a
// time, and its palette: the GPU keeps such a picture as its indices, so its RGBA is never in
// memory. Other kinds of PNG are left to stb_image, which decodes them whole. The indices
// through the palette are the pixels stb_image gives: the palette's colour, the alpha from
// tRNS (255 past its end); an index past the palette is opaque black.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace sw {

class PngPaletteRows {
 public:
  // Reads a whole PNG file that PngLayout accepted. False when it is not a non-interlaced
  // 8-bit palette picture or its data does not inflate to its rows with known filters.
  bool open(const unsigned char* png, std::size_t size);
  int width() const { return width_; }
  int height() const { return height_; }
  // Rows left to take.
  int rowsLeft() const { return height_ - row_; }
  // Writes the next `count` rows (at most rowsLeft()) as palette indices into `out`, width()
  // bytes a row.
  void nextIndices(int count, std::uint8_t* out);
  // Every index's RGBA, 256 entries (those past the palette opaque black).
  const std::uint8_t* palette() const { return palette_; }

 private:
  // Unfilters the next row in place and returns its indices.
  const std::uint8_t* unfilterRow();

  int width_ = 0, height_ = 0, row_ = 0;
  std::uint8_t palette_[256 * 4] = {};
  // Each row a filter byte, then its indices; unfiltered in place as they are taken.
  std::unique_ptr<std::uint8_t, void (*)(void*)> rows_{nullptr, nullptr};
};

}  // namespace sw

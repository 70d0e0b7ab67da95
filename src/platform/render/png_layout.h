#pragma once
// A PNG file's chunk list walked without decoding anything: the signature, IHDR first, every
// chunk inside the file and IEND at the end of the list. A file cut short fails here (the
// decoder would give white or partial pixels), and the picture's size is known before any
// memory is given to its pixels.

#include <cstddef>
#include <string>

namespace sw {

struct PngLayout {
  // Largest side and pixel count a picture may have: 64 MiB of RGBA at most.
  static constexpr int kMaxSide = 8192;
  static constexpr long long kMaxPixels = 4096LL * 4096LL;

  int width = 0;
  int height = 0;

  // Reads the layout of `size` bytes; false with the reason in `why` when they are not a whole
  // PNG or the picture is larger than the caps.
  bool read(const unsigned char* data, std::size_t size, std::string& why);
};

}  // namespace sw

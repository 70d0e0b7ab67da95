#pragma once
// Mipmap levels made on the CPU: each level the average of 2x2 texels of the one above, as a
// GPU's own generation does, without the driver compiling and running a blit for it (on a
// software rasteriser the first such blit cost most of a match's load).

#include <cstdint>

namespace sw {

// The level below a w x h RGBA picture: max(1, w / 2) x max(1, h / 2) texels into `below`.
// An odd last row or column is averaged with itself.
void halveRgba(const std::uint8_t* above, int w, int h, std::uint8_t* below);

}  // namespace sw

#pragma once
// Reading back what was drawn and writing pictures as PNG files (screenshots, tests).

#include <cstdint>
#include <string>
#include <vector>

namespace sw {

class FrameCapture {
 public:
  // The bound framebuffer's pixels as RGBA, the top row first.
  static std::vector<std::uint8_t> readPixels(int width, int height);
  // Writes RGBA pixels (top row first) as a PNG through SDL_RWops; false with the reason in
  // `error` when the file cannot be written.
  static bool writePng(const std::string& path, int width, int height,
                       const std::vector<std::uint8_t>& rgba, std::string& error);
};

}  // namespace sw

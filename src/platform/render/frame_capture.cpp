/*
 * Copies the framebuffer into memory and encodes RGBA pixels as a PNG file. Both halves use
 * tightly packed rows with the top row first, so the result of a read can go straight to the
 * writer. Encoded data reaches the file through a callback that remembers the first failure.
 */
#include "frame_capture.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>

#include "platform/core/output_file.h"

namespace sw {

std::vector<std::uint8_t> FrameCapture::readPixels(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const size_t row = size_t(width) * 4;
  std::vector<std::uint8_t> pixels(row * size_t(height));
  // Rows must be packed as the buffer assumes: an alignment of 8 would pad a 3-pixel row from 12
  // bytes to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's first row is the bottom one.
  std::vector<std::uint8_t> swap(row);
  // With 5 rows, 0 swaps with 4 and 1 with 3; the middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = pixels.data() + size_t(y) * row;
    std::uint8_t* b = pixels.data() + size_t(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return pixels;
}

namespace {
struct PngSink {
  std::FILE* file;
  bool ok;
};
void writeChunk(void* context, void* data, int size) {
  auto* sink = static_cast<PngSink*>(context);
  // The callback cannot return an error, so a short write sets the flag and later chunks are
  // dropped.
  if (sink->ok && std::fwrite(data, 1, size_t(size), sink->file) != size_t(size)) sink->ok = false;
}
}  // namespace

bool FrameCapture::writePng(const std::string& path, int width, int height,
                            const std::vector<std::uint8_t>& rgba, std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
    error = "no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  std::string why;
  std::FILE* file = OutputFile::open(path, why);
  if (!file) {
    error = "cannot open '" + path + "' for writing: " + why;
    return false;
  }
  PngSink sink{file, true};
  const int encoded =
      stbi_write_png_to_func(writeChunk, &sink, width, height, 4, rgba.data(), width * 4);
  // Closing flushes buffered data, so a full disk may show up only here. It comes before the
  // checks so that the file is closed on failure too.
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !sink.ok || !closed) {
    error = "cannot write '" + path + "' (disk full or no permission?)";
    return false;
  }
  return true;
}

}  // namespace sw

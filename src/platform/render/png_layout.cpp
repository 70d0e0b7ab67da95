/*
 * Walks a PNG's chunks from the signature to IEND, checking the bounds before each read and
 * leaving compressed data and checksums unexamined. The size is stored as soon as IHDR passes the
 * caps, but a later chunk can still fail the walk, so width and height count only when the result
 * is true.
 */
#include "png_layout.h"

#include <cstdint>
#include <cstring>

namespace sw {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t be32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

bool PngLayout::read(const unsigned char* data, std::size_t size, std::string& why) {
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    why = "it is not a PNG";
    return false;
  }
  bool header = false;
  for (std::size_t at = sizeof kSignature;;) {
    // Length, type, data, checksum.
    if (size - at < 12) {
      why = "it is cut short (its chunk list ends before IEND)";
      return false;
    }
    const std::uint32_t length = be32(data + at);
    const unsigned char* type = data + at + 4;
    // The check above left at least 12 bytes, so size - at - 12 cannot wrap; adding the length to
    // the offset instead could, where size_t has 32 bits.
    if (length > 0x7fffffffu || length > size - at - 12) {
      why = "it is cut short (a chunk runs past the end of the file)";
      return false;
    }
    if (!header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
        why = "it is not a PNG (it does not begin with its header)";
        return false;
      }
      const std::uint32_t w = be32(data + at + 8), h = be32(data + at + 12);
      if (w == 0 || h == 0) {
        why = "it has no pixels";
        return false;
      }
      // The caps work together: 8192x2048 is exactly 16777216 pixels and passes, 8192x2049 does
      // not.
      if (w > std::uint32_t(kMaxSide) || h > std::uint32_t(kMaxSide) ||
          (long long)w * (long long)h > kMaxPixels) {
        why = "it is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than the " +
              std::to_string(kMaxSide) + " a side and " + std::to_string(kMaxPixels) +
              " pixels a picture may have";
        return false;
      }
      width = int(w);
      height = int(h);
      header = true;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      return true;
    }
    at += 12 + std::size_t(length);
  }
}

}  // namespace sw

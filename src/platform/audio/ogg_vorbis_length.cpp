/*
 * Walks the pages of an Ogg file for two purposes, stepping by the segment lengths in each page
 * header. One finds the length of a Vorbis stream in seconds, from the sample position on the last
 * page with a valid checksum and the rate in the first header packet; it gives -1 when the three
 * headers are not as expected. The other tells whether the file is one unbroken run of valid pages
 * that ends with the page flagged as last, and gives the reason in words if not.
 */
#include "ogg_vorbis_length.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace sw {
namespace {

// The fixed part of a page header; its last byte, at 26, counts the segments whose lengths follow.
constexpr std::size_t kPageHeader = 27;
constexpr unsigned char kContinued = 1, kFirstPage = 2, kLastPage = 4;
constexpr int kMaxChannels = 16;  // what the decoder is built for

std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// Ogg's page checksum: CRC-32 with polynomial 0x04c11db7, most significant bit first, taken
// with the checksum field as zeros. Eight bytes a step through eight tables (table k is a byte
// followed by k zero bytes): every clip's pages are checked at load, the music's too.
constexpr std::array<std::array<std::uint32_t, 256>, 8> kCrcTables = [] {
  std::array<std::array<std::uint32_t, 256>, 8> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t r = i << 24;
    for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
    t[0][i] = r;
  }
  // Each table moves the one before it on by a further zero byte, so table 7 serves a byte with
  // seven more behind it.
  for (std::size_t k = 1; k < 8; ++k)
    for (std::uint32_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 24];
  return t;
}();

std::uint32_t crcOf(std::uint32_t crc, const unsigned char* p, std::size_t n) {
  const auto& t = kCrcTables;
  for (; n >= 8; p += 8, n -= 8) {
    // The running checksum overlaps the next four bytes, so it is mixed into them; the first byte
    // then uses table 7 and the eighth table 0.
    const std::uint32_t head = crc ^ (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                                      std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]));
    crc = t[7][head >> 24] ^ t[6][(head >> 16) & 0xff] ^ t[5][(head >> 8) & 0xff] ^
          t[4][head & 0xff] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; n > 0; ++p, --n) crc = (crc << 8) ^ t[0][(crc >> 24) ^ *p];
  return crc;
}

bool checksumValid(const unsigned char* page, std::size_t size) {
  constexpr unsigned char kZeros[4] = {};
  // Bytes 22 to 25 hold the checksum itself, so four zeros stand in for them.
  std::uint32_t crc = crcOf(0, page, 22);
  crc = crcOf(crc, kZeros, 4);
  crc = crcOf(crc, page + 26, size - 26);
  return crc == le32(page + 22);
}

// The first bytes of the stream's first three packets, gathered across segments and pages.
struct HeaderPackets {
  static constexpr int kCount = 3, kKept = 30;
  unsigned char bytes[kCount][kKept] = {};
  int length[kCount] = {};
  int started = 0;  // packets begun

  void add(const unsigned char* p, std::size_t n) {
    const int i = started - 1;
    // Before the first packet the index is -1, and packets after the third are not kept.
    if (i < 0 || i >= kCount) return;
    for (std::size_t k = 0; k < n && length[i] < kKept; ++k) bytes[i][length[i]++] = p[k];
  }
  bool is(int i, unsigned char type) const {
    return length[i] >= 7 && bytes[i][0] == type && std::memcmp(bytes[i] + 1, "vorbis", 6) == 0;
  }
};

// The checks a decoder makes of the identification header before it accepts a stream.
bool identificationValid(const HeaderPackets& h, std::uint32_t& rate) {
  if (h.length[0] < 30 || !h.is(0, 1)) return false;
  const unsigned char* b = h.bytes[0];
  const int channels = b[11];
  rate = le32(b + 12);
  // Two block sizes, as powers of two, share this byte: 0xB8 gives 8 and 11, for blocks of 256 and
  // 2048 samples.
  const int small = b[28] & 15, large = b[28] >> 4;
  return le32(b + 7) == 0 && channels > 0 && channels <= kMaxChannels && rate > 0 && small >= 6 &&
         small <= 13 && large >= 6 && large <= 13 && small <= large && (b[29] & 1) != 0;
}

}  // namespace

double oggVorbisSeconds(const unsigned char* data, std::size_t size) {
  HeaderPackets headers;
  // All ones in both halves means no position is known; it stays so if no page passes its
  // checksum.
  std::uint32_t lastLow = 0xffffffff, lastHigh = 0xffffffff;
  bool headersRead = false, openPacket = false;
  std::size_t at = 0;
  for (int page = 0; at + kPageHeader <= size; ++page) {
    const unsigned char* h = data + at;
    if (std::memcmp(h, "OggS", 4) != 0 || h[4] != 0) break;
    const unsigned char flags = h[5];
    // The identification header is the first page's only packet.
    if (page == 0 &&
        (!(flags & kFirstPage) || h[26] != 1 || at + kPageHeader + 1 > size || h[27] != 30))
      return -1;
    const std::size_t segments = h[26];
    if (at + kPageHeader + segments > size) break;
    std::size_t body = at + kPageHeader + segments;
    std::size_t end = body;
    for (std::size_t s = 0; s < segments; ++s) end += h[kPageHeader + s];
    if (end > size) break;
    if (!headersRead) {
      // A page not marked as continuing starts a new packet, even if the page before left one
      // open.
      if (!(flags & kContinued)) openPacket = false;
      for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t n = h[kPageHeader + s];
        if (!openPacket) ++headers.started;
        headers.add(data + body, n);
        body += n;
        // A length of 255 means the packet goes on: 300 bytes are stored as 255 and 45, and
        // exactly 255 as 255 and 0.
        openPacket = n == 255;
      }
      headersRead = headers.started > HeaderPackets::kCount ||
                    (headers.started == HeaderPackets::kCount && !openPacket);
    }
    // A decoder looking for the last page passes over damaged ones.
    if (checksumValid(h, end - at)) {
      lastLow = le32(h + 6);
      lastHigh = le32(h + 10);
    }
    at = end;
    if (headersRead && (flags & kLastPage)) break;
  }
  std::uint32_t rate = 0;
  if (!headersRead || !identificationValid(headers, rate) || !headers.is(1, 3) || !headers.is(2, 5))
    return -1;
  if (lastLow == 0xffffffff && lastHigh == 0xffffffff) return 0;
  // A count too large for 32 bits is capped. At a rate of 44100, 66150 samples give 1.5 seconds.
  const std::uint32_t samples = lastHigh ? 0xfffffffe : lastLow;
  return double(float(samples) / float(rate));
}

bool oggStreamWhole(const unsigned char* data, std::size_t size, std::string& why) {
  std::size_t at = 0;
  for (;;) {
    // `at` does not pass `size`, so the subtraction cannot wrap. At least 27 bytes must be left
    // before byte 26 is read below.
    if (size - at < kPageHeader || std::memcmp(data + at, "OggS", 4) != 0 || data[at + 4] != 0) {
      why = at == 0                   ? "not an Ogg stream"
            : size - at < kPageHeader ? "cut short (its last page is not the stream's end)"
                                      : "damaged (the bytes after a page are not a page)";
      return false;
    }
    const unsigned char* h = data + at;
    const std::size_t segments = h[26];
    std::size_t end = at + kPageHeader + segments;
    // Tested before the segment lengths are read, as they could lie beyond the data.
    if (end > size) {
      why = "cut short (inside a page header)";
      return false;
    }
    for (std::size_t s = 0; s < segments; ++s) end += h[kPageHeader + s];
    if (end > size) {
      why = "cut short (inside a page)";
      return false;
    }
    if (!checksumValid(h, end - at)) {
      why = "damaged (a page's checksum is wrong)";
      return false;
    }
    at = end;
    if (h[5] & kLastPage) {
      if (at == size) return true;
      why = "followed by " + std::to_string(size - at) + " bytes after the stream's end";
      return false;
    }
    if (at == size) {
      why = "cut short (its last page is not the stream's end)";
      return false;
    }
  }
}

}  // namespace sw

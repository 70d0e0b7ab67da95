#pragma once
// 8-bit palette PNG files made in memory for the tests: every row filter, a palette, a tRNS.
#include <cstdint>
#include <cstdlib>
#include <vector>

// stb_image_write's deflate, built with its implementation but declared only there.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int size, int* outSize,
                                             int quality);

namespace swtest {

inline void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back((unsigned char)(v >> s));
}

// A chunk with a zero checksum: neither reader checks it.
inline void chunk(std::vector<unsigned char>& png, const char* type,
                  const std::vector<unsigned char>& d) {
  put32(png, std::uint32_t(d.size()));
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), d.begin(), d.end());
  put32(png, 0);
}

struct Picture {
  int width, height;
  std::vector<unsigned char> indices;  // a byte a pixel
  std::vector<unsigned char> palette;  // RGB a colour
  std::vector<unsigned char> alphas;   // tRNS, may be shorter than the palette
  unsigned char bitDepth = 8, colourType = 3, interlace = 0;
};

// Row y is filtered with filter y % 5, so every filter meets rows above and beside it.
inline std::vector<unsigned char> encode(const Picture& p, bool withIdat = true) {
  std::vector<unsigned char> filtered;
  for (int y = 0; y < p.height; ++y) {
    const int f = y % 5;
    filtered.push_back((unsigned char)f);
    for (int x = 0; x < p.width; ++x) {
      const auto at = [&](int xx, int yy) -> int {
        return xx < 0 || yy < 0 ? 0 : p.indices[size_t(yy) * size_t(p.width) + size_t(xx)];
      };
      const int v = at(x, y), a = at(x - 1, y), b = at(x, y - 1), c = at(x - 1, y - 1);
      const int pp = a + b - c, pa = std::abs(pp - a), pb = std::abs(pp - b), pc = std::abs(pp - c);
      const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const int predictor[5] = {0, a, b, (a + b) / 2, paeth};
      filtered.push_back((unsigned char)(v - predictor[f]));
    }
  }
  int zlen = 0;
  unsigned char* z = stbi_zlib_compress(filtered.data(), int(filtered.size()), &zlen, 8);
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  put32(header, std::uint32_t(p.width));
  put32(header, std::uint32_t(p.height));
  header.insert(header.end(), {p.bitDepth, p.colourType, 0, 0, p.interlace});
  chunk(png, "IHDR", header);
  chunk(png, "PLTE", p.palette);
  if (!p.alphas.empty()) chunk(png, "tRNS", p.alphas);
  // The data split over two chunks, as encoders do.
  const int half = zlen / 2;
  if (withIdat) {
    chunk(png, "IDAT", std::vector<unsigned char>(z, z + half));
    chunk(png, "IDAT", std::vector<unsigned char>(z + half, z + zlen));
  }
  chunk(png, "IEND", {});
  std::free(z);
  return png;
}

}  // namespace swtest

#pragma once
// Loading and measuring PNGs for the asset tests.

#include <cstdint>
#include <string>
#include <vector>

namespace swtest {

struct Image {
  int width = 0;
  int height = 0;
  int fileChannels = 0;            // channels stored in the file (3 = RGB, 4 = RGBA)
  std::vector<std::uint8_t> rgba;  // always 4 channels after loading
  const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// Path of a resource in the asset folder.
std::string assetPath(const std::string& name, const std::string& ext);
// Loads a PNG; false (and an empty image) when the file is missing or unreadable.
bool loadPng(const std::string& path, Image& out);
// Mean absolute RGBA difference between columns a and b (premultiplied by alpha).
double columnDifference(const Image& img, int a, int b);
// Mean absolute RGBA difference between rows a and b (premultiplied by alpha).
double rowDifference(const Image& img, int a, int b);
// How much worse the wrap-around seam is than any edge inside the picture: the difference
// between the last and the first column (or row) over the largest difference between two
// neighbouring columns (rows). A seamless tile scores 1 or less.
double seamRatioX(const Image& img);
double seamRatioY(const Image& img);
// Number of distinct RGBA values.
std::size_t distinctColours(const Image& img);
// Standard deviation of premultiplied luminance over all pixels.
double luminanceSpread(const Image& img);

}  // namespace swtest

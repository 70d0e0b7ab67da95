/*
 * Loads PNGs as four-channel pixels and reduces them to single numbers a test can hold against a
 * limit. The column and row differences average a per-pixel difference, and the seam ratios build
 * on them by comparing the wrap-around edge with the inner ones. The averages divide by the
 * image's size, so they need a loaded, non-empty picture.
 */
#include "test_images.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace swtest {

std::string assetPath(const std::string& name, const std::string& ext) {
  return std::string(SWERVE_ASSET_DIR) + "/" + name + ext;
}

bool loadPng(const std::string& path, Image& out) {
  out = Image{};
  int w = 0, h = 0, n = 0;
  if (!stbi_info(path.c_str(), &w, &h, &n)) return false;
  // The 4 forces RGBA output, while n still receives the file's own channel count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return false;
  out.width = w;
  out.height = h;
  out.fileChannels = n;
  out.rgba.assign(data, data + std::size_t(w) * h * 4);
  stbi_image_free(data);
  return true;
}

namespace {

// Scaling by alpha keeps colour hidden under transparent pixels from counting: 200 at alpha 51
// weighs 40.
double premul(const std::uint8_t* p, int c) {
  return c == 3 ? p[3] : p[c] * (p[3] / 255.0);
}

double pixelDifference(const std::uint8_t* a, const std::uint8_t* b) {
  double d = 0;
  for (int c = 0; c < 4; ++c) d += std::fabs(premul(a, c) - premul(b, c));
  return d / 4.0;
}

}  // namespace

double columnDifference(const Image& img, int a, int b) {
  double sum = 0;
  for (int y = 0; y < img.height; ++y) sum += pixelDifference(img.at(a, y), img.at(b, y));
  return sum / img.height;
}

double rowDifference(const Image& img, int a, int b) {
  double sum = 0;
  for (int x = 0; x < img.width; ++x) sum += pixelDifference(img.at(x, a), img.at(x, b));
  return sum / img.width;
}

double seamRatioX(const Image& img) {
  double most = 0;
  for (int x = 0; x + 1 < img.width; ++x) most = std::max(most, columnDifference(img, x, x + 1));
  // The floor avoids 0 / 0 for a flat picture, which scores 0.
  return columnDifference(img, img.width - 1, 0) / std::max(most, 1e-6);
}

double seamRatioY(const Image& img) {
  double most = 0;
  for (int y = 0; y + 1 < img.height; ++y) most = std::max(most, rowDifference(img, y, y + 1));
  return rowDifference(img, img.height - 1, 0) / std::max(most, 1e-6);
}

std::size_t distinctColours(const Image& img) {
  std::unordered_set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4)
    seen.insert(std::uint32_t(img.rgba[i]) | std::uint32_t(img.rgba[i + 1]) << 8 |
                std::uint32_t(img.rgba[i + 2]) << 16 | std::uint32_t(img.rgba[i + 3]) << 24);
  return seen.size();
}

double luminanceSpread(const Image& img) {
  double sum = 0, sq = 0;
  const std::size_t n = std::size_t(img.width) * img.height;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = &img.rgba[i * 4];
    const double a = p[3] / 255.0;
    const double l = a * (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]);
    sum += l;
    sq += l * l;
  }
  const double mean = sum / n;
  // Rounding can push the variance of a flat picture slightly below zero, and its root would be
  // NaN.
  return std::sqrt(std::max(0.0, sq / n - mean * mean));
}

}  // namespace swtest

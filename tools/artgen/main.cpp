// swerve_artgen: the art that is computed rather than drawn.
//   swerve_artgen ball OUT.png WIDTH HEIGHT    the football's equirectangular colour map
//   swerve_artgen crowd OUT.svg WIDTH HEIGHT   the stands' crowd, as SVG for rsvg-convert
//   swerve_artgen grass OUT.png WIDTH HEIGHT   plain pitch turf, tiling both ways
//   swerve_artgen grass_stripes OUT.png W H    turf with a light and a dark mowing stripe

#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ball_texture.h"
#include "crowd_svg.h"
#include "grass_texture.h"

namespace {

// Writes through a temporary name so a failed run leaves no half file that looks current.
bool commit(const std::string& temp, const std::string& path) {
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "swerve_artgen: cannot rename '%s' to '%s'\n", temp.c_str(), path.c_str());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

int parseSize(const char* text) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 1 || v > 8192) return 0;
  return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: swerve_artgen ball|crowd|grass|grass_stripes OUT WIDTH HEIGHT\n");
    return 2;
  }
  const std::string what = argv[1], path = argv[2];
  const int w = parseSize(argv[3]), h = parseSize(argv[4]);
  if (w == 0 || h == 0) {
    std::fprintf(stderr, "swerve_artgen: WIDTH and HEIGHT must be whole numbers 1..8192\n");
    return 2;
  }
  std::error_code ec;
  const auto dir = std::filesystem::path(path).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  const std::string temp = path + ".part";

  if (what == "ball" || what == "grass" || what == "grass_stripes") {
    std::vector<std::uint8_t> rgba;
    if (what == "ball") {
      rgba = sw::art::BallTexture::render(w, h);
    } else {
      if (w % 128 != 0 || h % 128 != 0) {
        std::fprintf(stderr, "swerve_artgen: grass sizes must be multiples of 128\n");
        return 2;
      }
      using Kind = sw::art::GrassTexture::Kind;
      rgba = sw::art::GrassTexture::render(w, h, what == "grass" ? Kind::Plain : Kind::Stripes,
                                           0x6A55u);
    }
    // Opaque art is stored without alpha.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i] + 3);
    if (!stbi_write_png(temp.c_str(), w, h, 3, rgb.data(), w * 3)) {
      std::fprintf(stderr, "swerve_artgen: cannot write '%s'\n", temp.c_str());
      std::remove(temp.c_str());
      return 1;
    }
    return commit(temp, path) ? 0 : 1;
  }
  if (what == "crowd") {
    const std::string svg = sw::art::CrowdSvg::build(w, h, 0x5EA7u);
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << svg;
    f.close();
    if (!f) {
      std::fprintf(stderr, "swerve_artgen: cannot write '%s'\n", temp.c_str());
      std::remove(temp.c_str());
      return 1;
    }
    return commit(temp, path) ? 0 : 1;
  }
  std::fprintf(stderr, "swerve_artgen: unknown kind '%s' (ball, crowd, grass or grass_stripes)\n",
               what.c_str());
  return 2;
}

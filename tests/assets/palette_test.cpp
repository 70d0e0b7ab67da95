// The code's palette and the art's are the same colours: each colour of
// src/platform/core/palette.h is within half a step of eight bits of its #RRGGBB in
// assets/colours.cmake, so a panel drawn in code matches the art beside it.

#include "platform/core/palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// PALETTE_<NAME> -> "#RRGGBB", from the set() lines of the art's palette.
std::map<std::string, std::string> artColours() {
  std::ifstream in(std::string(SWERVE_SOURCE_DIR) + "/assets/colours.cmake");
  std::map<std::string, std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    const size_t open = line.find("set(PALETTE_"), quote = line.find("\"#");
    if (open != 0 || quote == std::string::npos) continue;
    const size_t nameAt = open + 4;
    out[line.substr(nameAt, line.find(' ', nameAt) - nameAt)] = line.substr(quote + 1, 7);
  }
  return out;
}

TEST(Palette, TheCodesColoursAreTheArts) {
  const auto art = artColours();
  ASSERT_GE(art.size(), 4u) << "assets/colours.cmake was not found or not read";
  const std::pair<const char*, sw::Vec4> code[] = {
      {"PALETTE_NAVY", sw::palette::kNavy},
      {"PALETTE_NAVY_LIGHT", sw::palette::kNavyLight},
      {"PALETTE_VOLT", sw::palette::kVolt},
      {"PALETTE_FLAME", sw::palette::kFlame},
  };
  for (const auto& [name, colour] : code) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(art.count(name)) << "not in the art's palette";
    const std::string hex = art.at(name);
    for (int c = 0; c < 3; ++c) {
      const int byte = std::stoi(hex.substr(1 + 2 * c, 2), nullptr, 16);
      EXPECT_LE(std::abs(colour[c] * 255.0f - float(byte)), 0.5f) << hex << " channel " << c;
    }
    EXPECT_EQ(colour.w, 1.0f);
  }
}

}  // namespace

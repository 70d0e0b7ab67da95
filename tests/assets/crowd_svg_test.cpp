// The crowd document: well formed, fixed by its seed, full of people.

#include "artgen/crowd_svg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sw::art::CrowdSvg;

std::size_t count(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(AssetsCrowd, SameSeedSameCrowd) {
  EXPECT_EQ(CrowdSvg::build(512, 128, 9), CrowdSvg::build(512, 128, 9));
  EXPECT_NE(CrowdSvg::build(512, 128, 9), CrowdSvg::build(512, 128, 10));
}

TEST(AssetsCrowd, IsAnSvgOfWholeRowsFullOfPeople) {
  const std::string svg = CrowdSvg::build(1024, 100, 1);  // 100 rounds down to 3 rows
  EXPECT_EQ(svg.rfind("<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='96'", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  EXPECT_EQ(count(svg, "<svg"), 1u);
  // One head per person: a row of 1024 pixels seats about 60.
  const std::size_t heads = count(svg, "<circle");
  EXPECT_GT(heads, 3u * 50u);
  EXPECT_LT(heads, 3u * 90u);
  // No number went out as "nan" or "inf".
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  // A tiny request still gets one row.
  EXPECT_NE(CrowdSvg::build(64, 5, 1).find("height='32'"), std::string::npos);
}

}  // namespace

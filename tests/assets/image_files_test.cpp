// The generated PNGs: present, the sizes the game lays out with, transparent where they
// must be, opaque where a hole would show, never a flat colour, and seamless where they tile.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_images.h"

using swtest::Image;

namespace {

// Holds the generated PNGs to a table of name, size, surface and tiling, then looks closer at what
// a table cannot express. The parameterised test loads each listed image and picks its alpha and
// seam checks from the row's two enums. Further tests try the seam measure on made-up images, look
// for clear label space and arrow heads in the wind indicators, compare images within a family,
// and measure the turn between the spinner's frames.
enum Surface { Cutout, Opaque };
// The order of strictness matters to the checks: a value other than NoTile gets the seam check
// across, and TileXY gets the one down as well. The ball's map is TileX because its top and bottom
// rows are opposite poles and need not meet.
enum Tiling { NoTile, TileX, TileXY };

// The name is the path of the image without its extension; it also becomes the test's name and the
// text printed on failure.
struct ImageCase {
  std::string name;
  int width, height;
  Surface surface;
  Tiling tiling;
};

// Lists the single images row by row, then builds the button and frame families from name parts.
// INSTANTIATE_TEST_SUITE_P calls it once for the whole suite, so a new image needs a row here to
// be checked for size and surface.
std::vector<ImageCase> allImages() {
  std::vector<ImageCase> c = {
      {"countdown/ready", 300, 300, Cutout, NoTile},
      {"countdown/3", 300, 300, Cutout, NoTile},
      {"countdown/2", 300, 300, Cutout, NoTile},
      {"countdown/1", 300, 300, Cutout, NoTile},
      {"countdown/go", 300, 300, Cutout, NoTile},
      {"hud/wind_left", 260, 120, Cutout, NoTile},
      {"hud/wind_rite", 260, 120, Cutout, NoTile},
      {"hud/replay_btn", 120, 120, Cutout, NoTile},
      {"hud/replay_btn_hover", 120, 120, Cutout, NoTile},
      {"hud/replay_btn_pressed", 120, 120, Cutout, NoTile},
      {"hud/replay_small", 200, 64, Cutout, NoTile},
      {"hud/replay_large", 600, 120, Cutout, NoTile},
      {"popups/goal", 352, 176, Cutout, NoTile},
      {"popups/miss", 352, 176, Cutout, NoTile},
      {"popups/100", 352, 176, Cutout, NoTile},
      {"popups/500", 352, 176, Cutout, NoTile},
      {"popups/1000", 352, 176, Cutout, NoTile},
      {"popups/plus10", 352, 176, Cutout, NoTile},
      {"world/grass", 512, 512, Opaque, TileXY},
      {"world/grass_stripes", 512, 512, Opaque, TileXY},
      {"world/crowd", 1024, 256, Opaque, TileXY},
      {"world/net", 256, 256, Cutout, TileXY},
      {"world/flag", 256, 144, Opaque, NoTile},
      {"world/ball", 512, 256, Opaque, TileX},
      {"world/ad_board_1", 512, 64, Opaque, NoTile},
      {"world/ad_board_2", 512, 64, Opaque, NoTile},
      {"world/ad_board_3", 512, 64, Opaque, NoTile},
      {"world/ad_board_4", 512, 64, Opaque, NoTile},
      {"world/target_large", 256, 256, Cutout, NoTile},
      {"world/target_medium", 256, 256, Cutout, NoTile},
      {"world/target_small", 256, 256, Cutout, NoTile},
      {"world/clock", 256, 256, Cutout, NoTile},
      {"world/plus_ten", 256, 256, Cutout, NoTile},
      {"btnScore", 220, 65, Cutout, NoTile},
      {"btnLastScore", 220, 65, Cutout, NoTile},
      {"btnBallsLeft", 220, 65, Cutout, NoTile},
      {"btnTimeLeft", 160, 70, Cutout, NoTile},
      {"popupGameOver", 720, 440, Cutout, NoTile},
      {"pause", 96, 96, Cutout, NoTile},
      {"resume", 96, 96, Cutout, NoTile},
      {"on", 120, 56, Cutout, NoTile},
      {"off", 120, 56, Cutout, NoTile},
      {"backButton", 96, 96, Cutout, NoTile},
      {"screen/pause_btn_hover", 96, 96, Cutout, NoTile},
      {"screen/pause_btn_pressed", 96, 96, Cutout, NoTile},
      {"screen/gameover", 560, 120, Cutout, NoTile},
      {"screen/gamepaused", 560, 140, Cutout, NoTile},
      {"screen/first", 520, 260, Cutout, NoTile},
      {"screen/time_bg", 160, 70, Cutout, NoTile},
      {"screen/score_bg", 220, 65, Cutout, NoTile},
      {"screen/life", 1280, 30, Opaque, NoTile},
      {"screen/back_life", 1280, 30, Opaque, NoTile},
      {"menu/bg", 1280, 800, Opaque, NoTile},
      {"menu/btnSetting", 95, 93, Cutout, NoTile},
      {"menu/settingBg", 95, 260, Cutout, NoTile},
      {"menu/helpTex", 1040, 580, Cutout, NoTile},
      {"menu/help", 980, 1038, Cutout, NoTile},
      {"menu/quit_bg", 600, 360, Cutout, NoTile},
      {"menu/quit_heading", 500, 90, Cutout, NoTile},
      {"menu/soundOn", 64, 64, Cutout, NoTile},
      {"menu/soundOff", 64, 64, Cutout, NoTile},
      {"menu/musicOn", 64, 64, Cutout, NoTile},
      {"menu/musicOff", 64, 64, Cutout, NoTile},
      {"menu/btnHelp", 64, 64, Cutout, NoTile},
  };
  // The empty state stands for the button at rest: time_attack gives menu/btn_time_attack, then
  // the same name with _hover and _pressed, so three modes make nine images.
  for (const char* mode : {"time_attack", "target_mode", "random_mode"})
    for (const char* state : {"", "_hover", "_pressed"})
      c.push_back({std::string("menu/btn_") + mode + state, 300, 90, Cutout, NoTile});
  for (const char* answer : {"yes", "no"})
    for (const char* state : {"", "_hover", "_pressed"})
      c.push_back({std::string("menu/btn_quit_") + answer + state, 100, 80, Cutout, NoTile});
  // Each name covers two sizes: screen/restart is 200 by 80, while screen/restart_btn and its two
  // other states are 200 by 100.
  for (const char* button : {"mainmenu", "restart", "resume"}) {
    const std::string base = std::string("screen/") + button;
    c.push_back({base, 200, 80, Cutout, NoTile});
    for (const char* state : {"_btn", "_btn_hover", "_btn_pressed"})
      c.push_back({base + state, 200, 100, Cutout, NoTile});
  }
  for (const char* cam : {"left", "top", "rite"}) {
    const std::string base = std::string("hud/") + cam + "_cam";
    c.push_back({base, 160, 120, Cutout, NoTile});
    for (const char* state : {"_btn", "_btn_hover", "_btn_pressed"})
      c.push_back({base + state, 160, 160, Cutout, NoTile});
  }
  // Frames are numbered from 1, as the spinner test below also expects.
  for (int i = 1; i <= 12; ++i)
    c.push_back({"Loader/" + std::to_string(i), 64, 64, Cutout, NoTile});
  return c;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ImageCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ImageCase& c, std::ostream* os) {
  *os << c.name;
}

class AssetsImage : public testing::TestWithParam<ImageCase> {};

TEST_P(AssetsImage, HasItsSizeSurfaceAndDetail) {
  const ImageCase& c = GetParam();
  Image img;
  ASSERT_TRUE(swtest::loadPng(swtest::assetPath(c.name, ".png"), img))
      << c.name << ".png is missing or not a PNG";
  EXPECT_EQ(img.width, c.width);
  EXPECT_EQ(img.height, c.height);

  // The counts overlap: a pixel with alpha 255 is both visible and solid, while one with alpha 16
  // to 127 is in none of them. Soft edges therefore help neither the clear share nor the visible
  // one.
  std::size_t clear = 0, visible = 0, solid = 0;
  // Starts at 3 and steps by 4 to read just the alpha byte of each RGBA pixel.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) {
    if (img.rgba[i] < 16) ++clear;
    if (img.rgba[i] >= 128) ++visible;
    if (img.rgba[i] == 255) ++solid;
  }
  const double pixels = double(img.width) * img.height;
  if (c.surface == Cutout) {
    EXPECT_EQ(img.fileChannels, 4) << "a cut-out needs an alpha channel";
    EXPECT_GT(clear / pixels, 0.01) << "nothing is transparent";
    EXPECT_GT(visible / pixels, 0.05) << "almost nothing shows";
  } else {
    // No tolerance here: a 512 by 64 board needs all 32768 pixels at alpha 255, and a single one
    // at 254 fails.
    EXPECT_EQ(solid, std::size_t(pixels)) << "an opaque texture has see-through pixels";
  }

  // No placeholder squares: real detail in colour and in brightness.
  EXPECT_GT(swtest::distinctColours(img), 16u);
  EXPECT_GT(swtest::luminanceSpread(img), 6.0);

  if (c.tiling != NoTile) {
    // The same limit must pass the repeating stripes in AssetsImageSeam below, where a ramp that
    // jumps at its edge scores above 20. Change the limit in both places.
    EXPECT_LT(swtest::seamRatioX(img), 1.25) << "seam across";
  }
  if (c.tiling == TileXY) {
    EXPECT_LT(swtest::seamRatioY(img), 1.25) << "seam down";
  }
}

INSTANTIATE_TEST_SUITE_P(All, AssetsImage, testing::ValuesIn(allImages()),
                         [](const testing::TestParamInfo<ImageCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so countdown/3 becomes countdown_3. The results must also stay
                           // unique: two images whose names differ only in punctuation would
                           // clash.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// The seam measure itself tells a tile from a picture that jumps at its edges.
TEST(AssetsImageSeam, FlagsAnImageThatDoesNotWrap) {
  Image ramp;
  ramp.width = 64;
  ramp.height = 8;
  ramp.rgba.resize(64 * 8 * 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = &ramp.rgba[(y * 64 + x) * 4];
      // Grey rises by 4 a column, from 0 to 252. Neighbours inside differ by 4, but the wrap from
      // column 63 back to column 0 jumps by 252, which is 63 times as much.
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x * 4);
      p[3] = 255;
    }
  EXPECT_GT(swtest::seamRatioX(ramp), 20.0);
  // Sharp stripes that repeat are not a seam, even when the wrap falls on a stripe edge.
  Image stripes = ramp;
  // Stripes are 8 columns wide: columns 0 to 7 are 40 and columns 56 to 63 are 200. The wrap is
  // thus a step of 160, the same as at the seven stripe edges inside, and must not count as a
  // seam. Alpha stays at the ramp's 255.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 64; ++x)
      for (int c = 0; c < 3; ++c) stripes.rgba[(y * 64 + x) * 4 + c] = (x / 8) % 2 ? 200 : 40;
  EXPECT_LT(swtest::seamRatioX(stripes), 1.25);
}

// Fraction of the box's pixels close to the indicator's navy body.
double navyShare(const Image& img, int x0, int y0, int x1, int y1) {
  // The box is half open, x0 to x1 - 1 and y0 to y1 - 1, and must lie inside the image and hold at
  // least one pixel; an empty box would divide zero by zero and return NaN.
  int navy = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++all) {
      const std::uint8_t* p = img.at(x, y);
      // Each channel may be off by up to 11, and the pixel must be fully opaque, so blended edge
      // pixels do not count as body.
      if (p[3] == 255 && std::abs(p[0] - 0x0B) < 12 && std::abs(p[1] - 0x1F) < 12 &&
          std::abs(p[2] - 0x3A) < 12)
        ++navy;
    }
  return double(navy) / all;
}

// The swing strength is written inside the indicator: its part of the body must be clear.
TEST(AssetsImageHud, WindIndicatorsKeepTheLabelAreaClear) {
  Image left, rite;
  ASSERT_TRUE(swtest::loadPng(swtest::assetPath("hud/wind_left", ".png"), left));
  ASSERT_TRUE(swtest::loadPng(swtest::assetPath("hud/wind_rite", ".png"), rite));
  // The label boxes are image x 50..255 (left) and 0..215 (right); their middles hold the text.
  EXPECT_GT(navyShare(left, 90, 40, 215, 82), 0.97);
  // This box is the left one mirrored in the 260 pixel width: 260 - 215 = 45 and 260 - 90 = 170.
  // Move one and the other has to follow.
  EXPECT_GT(navyShare(rite, 45, 40, 170, 82), 0.97);
  // Each points its own way: the volt head is on the pointing side.
  auto voltAt = [](const Image& img, int x, int y) {
    // Asks for strong red and green with little blue in an opaque pixel, so neither the navy body
    // nor a transparent pixel passes.
    const std::uint8_t* p = img.at(x, y);
    return p[3] == 255 && p[0] > 180 && p[1] > 220 && p[2] < 80;
  };
  // Columns 30 and 229 mirror each other in a 260 pixel image (259 - 30 = 229), and row 60 is
  // half-way down. Testing both columns in both images also catches a pair of files that were
  // swapped.
  EXPECT_TRUE(voltAt(left, 30, 60));
  EXPECT_TRUE(voltAt(rite, 229, 60));
  EXPECT_FALSE(voltAt(left, 229, 60));
  EXPECT_FALSE(voltAt(rite, 30, 60));
}

// Images of one family come from one template: each must still show its own content.
TEST(AssetsImageFamilies, MembersDiffer) {
  // A name may appear in two families: hud/left_cam_btn is compared with the other cameras'
  // buttons and with its own hover and pressed states. Members of a family must have equal
  // dimensions, because one index walks both pixel buffers.
  const std::vector<std::vector<std::string>> families = {
      {"countdown/ready", "countdown/3", "countdown/2", "countdown/1", "countdown/go"},
      {"popups/goal", "popups/miss", "popups/100", "popups/500", "popups/1000", "popups/plus10"},
      {"world/target_large", "world/target_medium", "world/target_small"},
      {"hud/left_cam_btn", "hud/top_cam_btn", "hud/rite_cam_btn"},
      {"hud/left_cam_btn", "hud/left_cam_btn_hover", "hud/left_cam_btn_pressed"},
      {"btnScore", "btnLastScore", "btnBallsLeft"},
      {"on", "off"},
      {"pause", "screen/pause_btn_hover", "screen/pause_btn_pressed"},
      {"screen/mainmenu_btn", "screen/restart_btn", "screen/resume_btn"},
      {"screen/restart_btn", "screen/restart_btn_hover", "screen/restart_btn_pressed"},
      {"menu/soundOn", "menu/soundOff", "menu/musicOn", "menu/musicOff", "menu/btnHelp"},
      {"menu/btn_time_attack", "menu/btn_target_mode", "menu/btn_random_mode"},
      {"menu/btn_time_attack", "menu/btn_time_attack_hover", "menu/btn_time_attack_pressed"},
      {"menu/btn_quit_yes", "menu/btn_quit_no"},
  };
  for (const auto& family : families) {
    std::vector<Image> imgs(family.size());
    for (std::size_t i = 0; i < family.size(); ++i)
      ASSERT_TRUE(swtest::loadPng(swtest::assetPath(family[i], ".png"), imgs[i])) << family[i];
    for (std::size_t i = 0; i < imgs.size(); ++i)
      for (std::size_t j = i + 1; j < imgs.size(); ++j) {
        // Counts bytes rather than pixels, alpha included, so a change of shape shows as well as a
        // change of colour. Differences of 24 or less are ignored as too faint to tell two images
        // apart.
        std::size_t differing = 0;
        for (std::size_t k = 0; k < imgs[i].rgba.size(); ++k)
          if (std::abs(int(imgs[i].rgba[k]) - int(imgs[j].rgba[k])) > 24) ++differing;
        // The bar is half a percent of the bytes: for a 64 by 64 icon, 16384 / 200 gives 81, so at
        // least 82 bytes must differ.
        EXPECT_GT(differing, imgs[i].rgba.size() / 200) << family[i] << " vs " << family[j];
      }
  }
}

// The spinner's frames turn clockwise by one spoke each, with no frame skipped or repeated,
// also where the cycle wraps from 12 to 1.
TEST(AssetsImageLoader, FramesTurnOneSpokeAtATime) {
  const double kPi = 3.14159265358979323846;
  // Zero-based: angle[0] belongs to frame 1 and angle[11] to frame 12.
  std::vector<double> angle;
  for (int i = 1; i <= 12; ++i) {
    Image img;
    ASSERT_TRUE(swtest::loadPng(swtest::assetPath("Loader/" + std::to_string(i), ".png"), img));
    // Direction of the alpha-weighted centre of the volt pixels: the bright head pulls it.
    double sx = 0, sy = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const std::uint8_t* p = img.at(x, y);
        // Alpha times green: a bright, solid pixel weighs close to 1 and a faded one little, so
        // the sum leans towards the brightest spoke.
        const double w = (p[3] / 255.0) * (p[1] / 255.0);
        // The half puts the position at the pixel's centre. In a 64 pixel frame the outer columns
        // then lie at -31.5 and 31.5, and an evenly lit ring sums to zero instead of leaning to
        // one side.
        sx += w * (x + 0.5 - img.width / 2.0);
        sy += w * (y + 0.5 - img.height / 2.0);
      }
    // Clockwise on screen, from 12 o'clock, in degrees.
    angle.push_back(std::atan2(sx, -sy) * 180.0 / kPi);
  }
  for (int i = 0; i < 12; ++i) {
    // The modulo pairs frame 12 with frame 1. atan2 jumps from 180 to -180, so a turn from 170 to
    // -160 first reads as -330, and the loops below bring it back to 30.
    double step = angle[(i + 1) % 12] - angle[i];
    while (step < -180) step += 360;
    while (step > 180) step -= 360;
    // Twelve frames of 30 degrees make a full turn. A repeated frame would give a step near 0 and
    // a skipped one near 60, both well outside 26 to 34.
    EXPECT_NEAR(step, 30.0, 4.0) << "from frame " << i + 1;
  }
}

}  // namespace

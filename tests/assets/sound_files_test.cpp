// The generated WAVs (as made, before shipping): valid 16-bit mono PCM, the intended lengths,
// healthy levels, clean starts and ends for one-shots, clean joins for loops, and exactly what the
// synth renders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>

#include "../support/font_atlas_match.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/gui/font_atlas.h"
#include "synth/sound_bank.h"
#include "synth/wav_file.h"
#include "test_sounds.h"

namespace {

struct SoundCase {
  std::string name;
  double minSeconds, maxSeconds;
  bool loops;
};

// The final countdown's twelve clips: short enough that one ends before the next second.
std::vector<SoundCase> withFinalCount(std::vector<SoundCase> cases) {
  for (int k = 1; k <= 12; ++k)
    cases.push_back({"sfx/final_count_" + std::to_string(k), 0.08, 0.5, false});
  return cases;
}

// The lengths the game was designed around.
const std::vector<SoundCase> kSounds = withFinalCount({
    {"sfx/crowd", 6.0, 10.0, true},
    {"sfx/crowd_roar", 2.5, 4.5, false},
    {"sfx/crowd_groan", 1.2, 3.0, false},
    {"sfx/whistle_short", 0.25, 0.4, false},
    {"sfx/whistle_long", 0.8, 1.3, false},
    {"sfx/kick", 0.1, 0.5, false},
    {"sfx/post", 0.6, 2.0, false},
    {"sfx/net", 0.3, 1.2, false},
    {"sfx/target_hit", 0.3, 1.5, false},
    {"sfx/countdown_tick", 0.05, 0.25, false},
    {"sfx/click", 0.03, 0.15, false},
    {"sfx/pause", 0.2, 0.6, false},
    {"sfx/resume", 0.2, 0.6, false},
    {"sfx/game_over", 0.8, 2.5, false},
    {"sfx/new_best", 1.0, 2.5, false},
    {"music/loop", 8.0, 16.0, true},
});

void PrintTo(const SoundCase& c, std::ostream* os) {
  *os << c.name;
}

class AssetsSound : public testing::TestWithParam<SoundCase> {};

TEST_P(AssetsSound, HeaderIsCanonicalPcm) {
  const SoundCase& c = GetParam();
  swtest::Sound s;
  ASSERT_TRUE(swtest::loadWav(swtest::assetPathWav(c.name), s)) << c.name << ".wav is missing";
  const swtest::WavHeader& h = s.header;
  ASSERT_GE(h.fileSize, 44u);
  EXPECT_TRUE(h.riff);
  EXPECT_TRUE(h.wave);
  EXPECT_TRUE(h.fmt);
  EXPECT_TRUE(h.data);
  EXPECT_EQ(h.riffSize, h.fileSize - 8);
  EXPECT_EQ(h.fmtSize, 16u);
  EXPECT_EQ(h.format, 1) << "PCM";
  EXPECT_EQ(h.channels, 1) << "mono";
  EXPECT_EQ(h.bits, 16);
  EXPECT_TRUE(h.rate == 22050 || h.rate == 44100) << h.rate;
  EXPECT_EQ(h.byteRate, h.rate * 2);
  EXPECT_EQ(h.blockAlign, 2);
  EXPECT_EQ(h.dataSize, h.fileSize - 44);
  EXPECT_EQ(h.dataSize % 2, 0u);
}

TEST_P(AssetsSound, LengthAndLevelsAreRight) {
  const SoundCase& c = GetParam();
  swtest::Sound s;
  ASSERT_TRUE(swtest::loadWav(swtest::assetPathWav(c.name), s));
  ASSERT_FALSE(s.samples.empty());
  EXPECT_GE(s.seconds(), c.minSeconds);
  EXPECT_LE(s.seconds(), c.maxSeconds);
  const double peak = swtest::peakOf(s.samples);
  EXPECT_GT(peak, 0.4) << "too quiet";
  EXPECT_LT(peak, 0.99) << "no headroom";
  const std::size_t clipped = std::count_if(
      s.pcm.begin(), s.pcm.end(), [](std::int16_t v) { return v >= 32767 || v <= -32767; });
  EXPECT_EQ(clipped, 0u);
  EXPECT_GT(swtest::rmsOf(s.samples, 0, s.samples.size()), 0.03) << "barely audible";
}

TEST_P(AssetsSound, StartsAndEndsCleanly) {
  const SoundCase& c = GetParam();
  swtest::Sound s;
  ASSERT_TRUE(swtest::loadWav(swtest::assetPathWav(c.name), s));
  const auto& x = s.samples;
  ASSERT_GT(x.size(), 1000u);
  if (!c.loops) {
    // A one-shot starts from silence and ends in it: no click at either end.
    EXPECT_LT(std::fabs(x.front()), 0.01);
    EXPECT_LT(std::fabs(x.back()), 0.002);
    EXPECT_LT(swtest::rmsOf(x, x.size() - 32, x.size()), 0.01);
    return;
  }
  // A loop's join is no bigger a step than the sound takes anywhere else.
  std::vector<double> steps;
  for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
  std::sort(steps.begin(), steps.end());
  const double p99 = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::fabs(x.front() - x.back()), p99);
  // And its loudness does not jump there: a window across the join is as loud as windows of
  // the same length elsewhere in the loop.
  const std::size_t w = s.header.rate / 5;
  std::vector<double> across(x.end() - static_cast<long>(w / 2), x.end());
  across.insert(across.end(), x.begin(), x.begin() + static_cast<long>(w / 2));
  const double join = swtest::rmsOf(across, 0, across.size());
  double lo = 1e9, hi = 0;
  for (std::size_t at = 0; at + w <= x.size(); at += w / 4) {
    const double r = swtest::rmsOf(x, at, at + w);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_GE(join, 0.9 * lo);
  EXPECT_LE(join, 1.1 * hi);
}

// The files are the synthesiser's current output: nothing stale, nothing lost on the way.
TEST_P(AssetsSound, FileIsWhatTheSynthRenders) {
  const SoundCase& c = GetParam();
  const sw::synth::SoundSpec* sound = sw::synth::SoundBank::find(c.name);
  ASSERT_NE(sound, nullptr);
  swtest::Sound s;
  ASSERT_TRUE(swtest::loadWav(swtest::assetPathWav(c.name), s));
  EXPECT_EQ(s.header.rate, static_cast<std::uint32_t>(sound->rate));
  EXPECT_EQ(sound->loops, c.loops);
  const std::vector<float> rendered = sw::synth::SoundBank::render(*sound);
  ASSERT_EQ(rendered.size(), s.pcm.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < rendered.size(); ++i)
    if (sw::synth::WavFile::toPcm16(rendered[i]) != s.pcm[i]) ++differing;
  EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(All, AssetsSound, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<SoundCase>& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), '/', '_');
                           return n;
                         });

// Every sound the synthesiser knows is shipped and checked here.
TEST(AssetsSoundList, BankMatchesTheShippedSet) {
  std::vector<std::string> bank, shipped;
  for (const auto& s : sw::synth::SoundBank::specs()) bank.push_back(s.name);
  for (const auto& s : kSounds) shipped.push_back(s.name);
  std::sort(bank.begin(), bank.end());
  std::sort(shipped.begin(), shipped.end());
  EXPECT_EQ(bank, shipped);
}

// The game ships Ogg Vorbis made from each WAV: the same sound, at a tenth of the bytes.
TEST_P(AssetsSound, ShipsAsOggWithTheSameLengthAndLevel) {
  const SoundCase& c = GetParam();
  swtest::Sound wav;
  ASSERT_TRUE(swtest::loadWav(swtest::assetPathWav(c.name), wav));
  const std::string ogg = std::string(SWERVE_ASSET_DIR) + "/" + c.name + ".ogg";
  EXPECT_FALSE(std::ifstream(std::string(SWERVE_ASSET_DIR) + "/" + c.name + ".wav"))
      << "the WAV is shipped as well";
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  const int frames = stb_vorbis_decode_filename(ogg.c_str(), &channels, &rate, &pcm);
  ASSERT_GT(frames, 0) << ogg << " does not decode";
  std::vector<double> samples(pcm, pcm + frames);
  std::free(pcm);
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(std::uint32_t(rate), wav.header.rate);
  EXPECT_NEAR(double(frames), double(wav.samples.size()), 0.01 * double(wav.samples.size()));
  auto rms = [](const std::vector<double>& v, double scale) {
    double sq = 0;
    for (double x : v) sq += x * x * scale * scale;
    return std::sqrt(sq / double(std::max<size_t>(v.size(), 1)));
  };
  const double level = rms(samples, 1.0 / 32768.0) / rms(wav.samples, 1.0);
  EXPECT_GT(level, 0.85);
  EXPECT_LT(level, 1.15);
}

TEST(AssetsFonts, ShippedFontsAreTrueType) {
  for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    const std::string path = std::string(SWERVE_ASSET_DIR) + "/fonts/" + font;
    std::ifstream f(path, std::ios::binary);
    ASSERT_TRUE(f) << path;
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)),
                                 std::istreambuf_iterator<char>());
    ASSERT_GT(b.size(), 4u);
    // A TrueType file starts with the version 1.0 tag.
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 0);
  }
}

// The shipped fonts hold only the characters the GUI draws, and draw each as the whole font does:
// the atlas baked from them is the whole fonts' atlas, pixel for pixel and glyph for glyph.
TEST(AssetsFonts, SubsetFontsBakeTheWholeFontsAtlas) {
  sw::Trace trace;
  sw::Log log(trace);
  log.setEcho(false);
  sw::FontAtlas shipped, whole;
  ASSERT_TRUE(shipped.rasterise(SWERVE_ASSET_DIR, log));
  // A folder without fonts: the atlas reads the system's whole DejaVu fonts.
  ASSERT_TRUE(whole.rasterise(testing::TempDir() + "/no-fonts-here", log));
  EXPECT_TRUE(sameAtlas(shipped, whole));
}

// The atlas the build bakes is the one the game would rasterise from the shipped fonts, and a
// headless start reads from it the measures rasterising would give.
TEST(AssetsFonts, TheBakedAtlasIsTheRasterisedOne) {
  sw::Trace trace;
  sw::Log log(trace);
  log.setEcho(false);
  trace.captureInMemory(true);
  sw::FontAtlas baked, rasterised, bakedMeasures, measures;
  ASSERT_TRUE(baked.load(SWERVE_ASSET_DIR, log));
  ASSERT_TRUE(rasterised.rasterise(SWERVE_ASSET_DIR, log));
  EXPECT_TRUE(sameAtlas(baked, rasterised));
  ASSERT_TRUE(bakedMeasures.load(SWERVE_ASSET_DIR, log, false));
  ASSERT_TRUE(measures.rasterise(SWERVE_ASSET_DIR, log, false));
  EXPECT_TRUE(sameAtlas(bakedMeasures, measures));
  EXPECT_TRUE(trace.records().empty()) << "the baked atlas was refused";
}

}  // namespace

// What each sound is, checked by numbers since nobody can listen here: where its energy sits
// in the spectrum, how it moves in time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/music_loop.h"
#include "test_sounds.h"

namespace {

// Judges each generated sound by measurements on its decoded samples. Tests load a WAV, then
// combine three kinds of measure: the share of energy in a frequency band, the RMS level of chosen
// stretches of time, and the strongest single frequency in a window. Most limits are ratios within
// one clip, so they describe its character rather than its overall volume.
constexpr double kPi = 3.14159265358979323846;

// Uses EXPECT because GoogleTest's ASSERT macros only compile in functions returning void. After a
// failed load the test therefore carries on with whatever the sound holds, which is why some
// callers assert that samples exist.
swtest::Sound load(const char* name) {
  swtest::Sound s;
  EXPECT_TRUE(swtest::loadWav(swtest::assetPathWav(name), s)) << name;
  return s;
}

// The limits are in Hz whatever the clip's rate, since the rate comes from its own header. Callers
// pass 512 for the short whistles and kick, and 8192 for the long crowd and music clips.
double band(const swtest::Sound& s, double lo, double hi, std::size_t hop = 2048) {
  return swtest::bandShare(s.samples, s.header.rate, lo, hi, hop);
}

// RMS over consecutive windows of `seconds`.
std::vector<double> loudness(const swtest::Sound& s, double seconds) {
  // The size is cut to whole samples (0.25 s at 22050 Hz is 5512), and a tail shorter than a
  // window is dropped, so the last level is measured over a full window like the rest.
  const std::size_t w = static_cast<std::size_t>(seconds * s.header.rate);
  std::vector<double> out;
  for (std::size_t i = 0; i + w <= s.samples.size(); i += w)
    out.push_back(swtest::rmsOf(s.samples, i, i + w));
  return out;
}

TEST(AssetsSoundCharacter, WhistlesArePeaWhistlesNearThreeKilohertz) {
  for (const char* name : {"sfx/whistle_short", "sfx/whistle_long"}) {
    SCOPED_TRACE(name);
    const swtest::Sound s = load(name);
    ASSERT_FALSE(s.samples.empty());
    EXPECT_GT(band(s, 2500, 3500, 512), 0.75);
    EXPECT_LT(band(s, 0, 1500, 512), 0.03);
    // The pea's trill: the loudness envelope (1 ms steps) swings at 20-40 Hz.
    const std::size_t step = s.header.rate / 1000;
    std::vector<double> env;
    for (std::size_t i = 0; i + step <= s.samples.size(); i += step)
      env.push_back(swtest::rmsOf(s.samples, i, i + step));
    // Skip the attack and release, then find the strongest modulation rate.
    const std::size_t from = 30, to = env.size() - 60;
    // Taking the mean off leaves just the swing; otherwise the steady level would leak into the
    // lowest rates and could win the search.
    double mean = 0;
    for (std::size_t i = from; i < to; ++i) mean += env[i];
    mean /= double(to - from);
    double bestHz = 0, best = 0;
    // Correlates the envelope with a cosine and a sine at each whole rate. The sum of squares does
    // not depend on where in its cycle the trill starts. Searching 5 to 120 Hz, wider than the
    // accepted 20 to 40, lets a wrong rate show itself.
    for (double hz = 5; hz <= 120; hz += 1) {
      double re = 0, im = 0;
      for (std::size_t i = from; i < to; ++i) {
        re += (env[i] - mean) * std::cos(2 * kPi * hz * i / 1000.0);
        im += (env[i] - mean) * std::sin(2 * kPi * hz * i / 1000.0);
      }
      if (re * re + im * im > best) {
        best = re * re + im * im;
        bestHz = hz;
      }
    }
    EXPECT_GE(bestHz, 20);
    EXPECT_LE(bestHz, 40);
  }
}

TEST(AssetsSoundCharacter, KickIsALowThump) {
  const swtest::Sound s = load("sfx/kick");
  EXPECT_GT(band(s, 0, 250, 512), 0.6);
  // Over within a few tenths of a second: the last third is far quieter than the first.
  const std::size_t n = s.samples.size();
  EXPECT_LT(swtest::rmsOf(s.samples, 2 * n / 3, n), 0.1 * swtest::rmsOf(s.samples, 0, n / 3));
}

TEST(AssetsSoundCharacter, PostRingsLikeMetal) {
  const swtest::Sound s = load("sfx/post");
  EXPECT_GT(band(s, 300, 6000, 1024), 0.85);
  EXPECT_LT(band(s, 0, 200, 1024), 0.02);
  // A clang rings on: half a second after the hit it is still clearly there.
  const std::size_t r = s.header.rate;
  const double hit = swtest::rmsOf(s.samples, 0, r / 10);
  const double ring = swtest::rmsOf(s.samples, r / 2, r / 2 + r / 10);
  EXPECT_GT(ring, 0.05 * hit);
  // The upper bound matters too: a tone that hardly decays would pass the check above but would
  // not sound struck.
  EXPECT_LT(ring, 0.7 * hit);
}

TEST(AssetsSoundCharacter, NetIsASoftBroadSwish) {
  const swtest::Sound s = load("sfx/net");
  EXPECT_GT(band(s, 500, 6000, 1024), 0.6);
  // Noise, not a tone: no single 100 Hz band holds much of it.
  double most = 0;
  // Tries 78 bands, from 200-300 Hz up to 7900-8000 Hz, and keeps the largest share.
  for (double lo = 200; lo < 8000; lo += 100) most = std::max(most, band(s, lo, lo + 100, 1024));
  EXPECT_LT(most, 0.1);
  // Soft: its loudness rises over tens of milliseconds rather than a sharp strike.
  const std::size_t ms = s.header.rate / 1000;
  EXPECT_LT(swtest::rmsOf(s.samples, 0, 5 * ms), 0.5 * swtest::rmsOf(s.samples, 30 * ms, 60 * ms));
}

TEST(AssetsSoundCharacter, TargetHitIsBright) {
  const swtest::Sound s = load("sfx/target_hit");
  EXPECT_GT(band(s, 1200, 8000, 1024), 0.9);
}

TEST(AssetsSoundCharacter, CountdownTickIsAShortHighBlip) {
  const swtest::Sound s = load("sfx/countdown_tick");
  EXPECT_GT(band(s, 1000, 3000), 0.8);
  const std::size_t ms = s.header.rate / 1000;
  EXPECT_LT(swtest::rmsOf(s.samples, 80 * ms, s.samples.size()),
            0.1 * swtest::rmsOf(s.samples, 0, 20 * ms));
}

TEST(AssetsSoundCharacter, CrowdMurmursAndSwells) {
  const swtest::Sound s = load("sfx/crowd");
  EXPECT_GT(band(s, 150, 2000, 8192), 0.8);
  EXPECT_LT(band(s, 4000, 11025, 8192), 0.05) << "hiss";
  const std::vector<double> level = loudness(s, 0.5);
  // Twelve half-second windows mean at least six seconds of sound, enough for a swell to show.
  ASSERT_GE(level.size(), 12u);
  const auto [lo, hi] = std::minmax_element(level.begin(), level.end());
  EXPECT_GT(*hi / *lo, 1.3) << "a flat bed does not swell";
  EXPECT_LT(*hi / *lo, 4.0) << "a bed should not drop out";
}

TEST(AssetsSoundCharacter, GoalRoarSurgesThenSettles) {
  const swtest::Sound s = load("sfx/crowd_roar");
  EXPECT_GT(band(s, 150, 3000, 8192), 0.8);
  const std::vector<double> level = loudness(s, 0.25);
  ASSERT_GE(level.size(), 12u);
  const auto peakAt = std::max_element(level.begin(), level.end()) - level.begin();
  // Windows are 0.25 s long, so index 4 puts the loudest one at 1.0 s or later.
  EXPECT_GE(peakAt, 4) << "a roar builds over a second or more";
  EXPECT_GT(*std::max_element(level.begin(), level.end()), 3.0 * level[0]);
  EXPECT_LT(level.back(), 0.5 * level[size_t(peakAt)]) << "and settles";
}

TEST(AssetsSoundCharacter, MissGroanIsLowAndFades) {
  const swtest::Sound s = load("sfx/crowd_groan");
  EXPECT_GT(band(s, 100, 900, 8192), 0.7) << "an ooh, not a cheer";
  EXPECT_LT(band(s, 1500, 11025, 8192), 0.15);
  const std::vector<double> level = loudness(s, 0.25);
  ASSERT_GE(level.size(), 6u);
  EXPECT_LT(level.back(), 0.3 * *std::max_element(level.begin(), level.end()));
}

TEST(AssetsSoundCharacter, MusicHasBassDrumsAndABeat) {
  const swtest::Sound s = load("music/loop");
  EXPECT_GT(band(s, 30, 200, 8192), 0.25) << "bass and kick";
  EXPECT_GT(band(s, 200, 2000, 8192), 0.1) << "chords and lead";
  EXPECT_GT(band(s, 5000, 11025, 8192), 0.002) << "hats";
  // Four on the floor: the 30 ms after every beat is louder than the 30 ms before it.
  const double perBeat = s.header.rate * 60.0 / sw::synth::MusicLoop::kBpm;
  const std::size_t w = s.header.rate * 30 / 1000;
  int beats = 0, onsets = 0;
  // Starts at beat 1 because the window before beat 0 would begin ahead of the first sample.
  for (double b = 1; b * perBeat + w < s.samples.size(); b += 1, ++beats) {
    const std::size_t at = static_cast<std::size_t>(std::llround(b * perBeat));
    if (swtest::rmsOf(s.samples, at, at + w) > 1.2 * swtest::rmsOf(s.samples, at - w, at)) ++onsets;
  }
  // Needed beside the next check, which a loop with no beats would pass as 0 equals 0.
  EXPECT_GE(beats, 24);
  EXPECT_EQ(onsets, beats);
}

// The strongest frequency in [lo, hi] Hz (1 Hz steps) of samples [from, from + n).
double strongestHz(const swtest::Sound& s, std::size_t from, std::size_t n, double lo, double hi) {
  // Starting below any possible power means the first frequency is always taken, so a silent
  // stretch returns lo.
  double bestHz = lo, best = -1;
  for (double hz = lo; hz <= hi; hz += 1) {
    double re = 0, im = 0;
    for (std::size_t i = from; i < from + n && i < s.samples.size(); ++i) {
      // A Hann window: 0 at the start, 1 in the middle, back towards 0 at the end. It keeps the
      // cut edges of the stretch from smearing energy into other frequencies.
      const double w = 0.5 - 0.5 * std::cos(2 * kPi * double(i - from) / double(n));
      re += w * s.samples[i] * std::cos(2 * kPi * hz * double(i) / s.header.rate);
      im += w * s.samples[i] * std::sin(2 * kPi * hz * double(i) / s.header.rate);
    }
    if (re * re + im * im > best) best = re * re + im * im, bestHz = hz;
  }
  return bestHz;
}

TEST(AssetsSoundCharacter, FinalCountdownRisesASemitoneEachSecond) {
  double previous = 0;
  // Clips are numbered by the seconds left, so k runs down while the pitch runs up. Each ratio
  // must be near 1.0595, the twelfth root of 2, and eleven such steps multiply the pitch by about
  // 1.89, which has to fit in the 700 to 2000 Hz searched.
  for (int k = 12; k >= 1; --k) {
    SCOPED_TRACE(k);
    const swtest::Sound s = load(("sfx/final_count_" + std::to_string(k)).c_str());
    ASSERT_FALSE(s.samples.empty());
    const double hz = strongestHz(s, 0, 2048, 700, 2000);
    if (previous > 0) {
      EXPECT_NEAR(hz / previous, 1.0595, 0.01);
    }
    previous = hz;
  }
}

TEST(AssetsSoundCharacter, PauseFallsResumeRisesGameOverEndsLow) {
  const swtest::Sound pause = load("sfx/pause"), resume = load("sfx/resume");
  // Taken from the pause clip but used for both, so the two clips must share a sample rate.
  const std::size_t ms = pause.header.rate / 1000;
  const auto firstAndSecond = [&](const swtest::Sound& s) {
    // Listens at 10 ms for the first note and at 200 ms for the second. A ratio of 1.5 is a
    // perfect fifth: pause divides first by second, resume second by first.
    return std::pair(strongestHz(s, 10 * ms, 2048, 600, 1600),
                     strongestHz(s, 200 * ms, 2048, 600, 1600));
  };
  const auto [p1, p2] = firstAndSecond(pause);
  EXPECT_NEAR(p1 / p2, 1.5, 0.02) << p1 << " then " << p2;
  const auto [r1, r2] = firstAndSecond(resume);
  EXPECT_NEAR(r2 / r1, 1.5, 0.02) << r1 << " then " << r2;

  const swtest::Sound over = load("sfx/game_over");
  // The ending is sampled from the half-way point, where the note must be below 600 Hz after an
  // opening above 900.
  const std::size_t at = over.samples.size() / 2;
  EXPECT_LT(strongestHz(over, at, 4096, 200, 1200), 600);
  EXPECT_GT(strongestHz(over, 0, 4096, 200, 1200), 900);
}

}  // namespace

// The synthesiser's building blocks: random numbers, filters, fades, loops, the bank.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "synth/biquad.h"
#include "synth/dsp.h"
#include "synth/music_loop.h"
#include "synth/rng.h"
#include "synth/sound_bank.h"

namespace {

using namespace sw::synth;
constexpr double kPi = 3.14159265358979323846;

// Three generators are drawn in lockstep: a and b share a seed and must agree on each draw, while
// c differs by one and has to part from them at least once.
TEST(SynthRng, SameSeedSameSequenceAndInRange) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const double x = a.uniform();
    ASSERT_EQ(x, b.uniform());
    if (x != c.uniform()) differs = true;
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    sum += x;
  }
  EXPECT_TRUE(differs);
  // The mean of 100000 uniform draws has a standard error of about 0.0009, so a tolerance of 0.01
  // catches a biased generator without failing by chance.
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(SynthRng, BelowStaysBelowAndCoversTheRange) {
  Rng r(7);
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 6000; ++i) {
    const std::uint32_t v = r.below(6);
    ASSERT_LT(v, 6u);
    ++seen[v];
  }
  // Each value is expected 1000 times with a standard deviation near 29, so a count of 800 or less
  // means a skewed or missing value, not bad luck.
  for (int count : seen) EXPECT_GT(count, 800);
  EXPECT_EQ(r.below(0), 0u);
}

// Steady-state gain of a filter for a sine at `hz`.
double gainAt(Biquad f, double rate, double hz) {
  const int n = static_cast<int>(rate);  // one second; the first half lets it settle
  double in = 0, out = 0;
  for (int i = 0; i < n; ++i) {
    const float x = static_cast<float>(std::sin(2 * kPi * hz * i / rate));
    const float y = f.process(x);
    // Both sums cover the same samples, so the sample count cancels and the root of their ratio is
    // the RMS gain.
    if (i >= n / 2) {
      in += double(x) * x;
      out += double(y) * y;
    }
  }
  return std::sqrt(out / in);
}

TEST(SynthBiquad, PassesAndStopsWhereItShould) {
  struct Case {
    const char* what;
    Biquad filter;
    double hz, minGain, maxGain;
  };
  const double r = 44100;
  // The corner case brackets 1/sqrt(2), about 0.707, the usual half-power gain of a second-order
  // low-pass. The other ranges only ask that a tone is passed nearly whole or mostly removed.
  const std::vector<Case> cases = {
      {"low-pass, well below", Biquad::lowPass(r, 1000), 100, 0.98, 1.02},
      {"low-pass, at the corner", Biquad::lowPass(r, 1000), 1000, 0.68, 0.73},
      {"low-pass, well above", Biquad::lowPass(r, 1000), 10000, 0.0, 0.02},
      {"high-pass, well below", Biquad::highPass(r, 1000), 100, 0.0, 0.02},
      {"high-pass, well above", Biquad::highPass(r, 1000), 10000, 0.98, 1.02},
      {"band-pass, centre", Biquad::bandPass(r, 3000, 4), 3000, 0.97, 1.03},
      {"band-pass, decade below", Biquad::bandPass(r, 3000, 4), 300, 0.0, 0.05},
      {"band-pass, octave above", Biquad::bandPass(r, 3000, 4), 6000, 0.0, 0.25},
  };
  for (const Case& c : cases) {
    // gainAt takes the filter by value, so the filter state it builds up stays out of the case
    // table.
    const double g = gainAt(c.filter, r, c.hz);
    EXPECT_GE(g, c.minGain) << c.what;
    EXPECT_LE(g, c.maxGain) << c.what;
  }
}

TEST(SynthBiquad, StaysStableForCornersPastNyquist) {
  // Nyquist is 11025 Hz here, so 30000 and 20000 lie above it, while 0 and -5 lie at or below the
  // bottom of the range. Noise excites the whole spectrum, which would make an unstable filter
  // grow.
  for (Biquad f : {Biquad::lowPass(22050, 30000), Biquad::highPass(22050, 0),
                   Biquad::bandPass(22050, -5, 2), Biquad::bandPass(22050, 20000, 8)}) {
    Rng rng(1);
    for (int i = 0; i < 22050; ++i) {
      const float y = f.process(static_cast<float>(rng.bipolar()));
      ASSERT_TRUE(std::isfinite(y));
      ASSERT_LT(std::fabs(y), 100.0f);
    }
  }
}

TEST(SynthDsp, NormalizeFadesAndLengths) {
  std::vector<float> s = {0.1f, -0.5f, 0.25f};
  normalize(s, 0.8f);
  EXPECT_FLOAT_EQ(peak(s), 0.8f);
  // The peak is 0.5, so the gain is 0.8 / 0.5 = 1.6 and 0.1 becomes 0.16.
  EXPECT_FLOAT_EQ(s[0], 0.16f);
  std::vector<float> silent(10, 0.0f);
  // Silence has a peak of 0, so there is no finite gain that reaches the target; the buffer must
  // stay silent.
  normalize(silent, 1.0f);
  EXPECT_EQ(peak(silent), 0.0f);

  std::vector<float> ones(100, 1.0f);
  fadeIn(ones, 10);
  fadeOut(ones, 10);
  EXPECT_EQ(ones.front(), 0.0f);
  EXPECT_EQ(ones.back(), 0.0f);
  EXPECT_EQ(ones[50], 1.0f);
  for (int i = 1; i < 10; ++i) EXPECT_GE(ones[i], ones[i - 1]);
  std::vector<float> shortOne(3, 1.0f);
  fadeOut(shortOne, 10);  // longer than the buffer: fades what is there
  EXPECT_EQ(shortOne.back(), 0.0f);

  EXPECT_EQ(samplesFor(0.3, 44100), 13230u);
  EXPECT_EQ(samplesFor(-1.0, 44100), 0u);
  EXPECT_EQ(samplesFor(1.0, 0), 0u);
  EXPECT_FLOAT_EQ(rms(std::vector<float>{3.0f, -3.0f}), 3.0f);
  EXPECT_EQ(rms(std::vector<float>{}), 0.0f);
  EXPECT_LE(softClip(50.0f), 1.0f);
  EXPECT_GE(softClip(-50.0f), -1.0f);
  EXPECT_LT(softClip(1.0f), 0.8f);
  EXPECT_NEAR(softClip(0.01f), 0.01f, 1e-5f);
}

// Cutting a sine at an arbitrary length leaves a jump at the loop point; the cross-fade
// turns it into an ordinary step.
TEST(SynthDsp, SeamlessLoopRemovesTheJumpAtTheJoin) {
  const double rate = 22050, hz = 97.3;
  const std::size_t loopLen = 10000, overlap = 1000;
  std::vector<float> src(loopLen + overlap);
  for (std::size_t i = 0; i < src.size(); ++i)
    src[i] = static_cast<float>(std::sin(2 * kPi * hz * i / rate));
  // A unit sine moves fastest at its zero crossings, by about 2 * pi * 97.3 / 22050 = 0.028 per
  // sample.
  const double ordinaryStep = 2 * kPi * hz / rate;
  const double naiveJump = std::fabs(src[loopLen - 1] - src[0]);
  // The cut falls about 0.12 of a cycle past a whole number, giving a jump near 0.70 against a
  // limit of 0.28. Changing hz or loopLen could land near a whole cycle and leave nothing to
  // repair.
  ASSERT_GT(naiveJump, 10 * ordinaryStep);  // the fault the loop maker exists for

  const std::vector<float> loop = seamlessLoop(src, loopLen);
  ASSERT_EQ(loop.size(), loopLen);
  EXPECT_LT(std::fabs(loop.back() - loop.front()), 1.5 * ordinaryStep);
  // Past the overlap the source is untouched.
  EXPECT_EQ(loop[overlap + 10], src[overlap + 10]);
  // A source with no tail to spare comes back as it was.
  EXPECT_EQ(seamlessLoop(std::vector<float>(src.begin(), src.begin() + 50), 50).size(), 50u);
}

TEST(SynthBank, EverySoundRendersItsLengthDeterministically) {
  ASSERT_FALSE(SoundBank::specs().empty());
  for (const SoundSpec& sound : SoundBank::specs()) {
    SCOPED_TRACE(sound.name);
    const std::vector<float> a = SoundBank::render(sound);
    EXPECT_EQ(a.size(), samplesFor(sound.seconds, sound.rate));
    for (float v : a) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LE(peak(a), 1.0f);
    // Compares sample for sample, so any random state carried from one render to the next would
    // fail here.
    EXPECT_EQ(a, SoundBank::render(sound));
    // Compares addresses: find must return the entry in the table itself, and a second entry with
    // the same name would fail.
    EXPECT_EQ(SoundBank::find(sound.name), &sound);
  }
  EXPECT_EQ(SoundBank::find("sfx/nothing"), nullptr);
  // The rate and length are valid, so only the unknown name can make the result empty.
  EXPECT_TRUE(SoundBank::render(SoundSpec{"sfx/nothing", 22050, 1.0, false}).empty());
}

TEST(SynthMusic, LoopIsAWholeNumberOfBarsInRange) {
  EXPECT_DOUBLE_EQ(MusicLoop::seconds(), MusicLoop::kBars * 4 * 60.0 / MusicLoop::kBpm);
  EXPECT_GE(MusicLoop::seconds(), 8.0);
  EXPECT_LE(MusicLoop::seconds(), 16.0);
}

}  // namespace

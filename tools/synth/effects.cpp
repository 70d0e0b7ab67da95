#include "effects.h"

#include <algorithm>
#include <cmath>

#include "biquad.h"
#include "dsp.h"
#include "rng.h"

namespace sw::synth {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// A decaying sine partial added onto `out` from sample `start`.
void addPartial(std::vector<float>& out, int rate, double hz, double amp, double decaySeconds,
                double phase = 0.0) {
  const double dphi = kTwoPi * hz / rate;
  const double k = std::exp(-1.0 / (decaySeconds * rate));
  double env = amp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] += static_cast<float>(env * std::sin(phase));
    phase += dphi;
    env *= k;
  }
}

// A smooth random control signal: new random targets at `hz`, eased between (cosine).
class Wander {
 public:
  Wander(Rng& rng, int rate, double hz, double lo, double hi)
      : rng_(rng),
        step_(hz / rate),
        lo_(lo),
        hi_(hi),
        from_(rng.range(lo, hi)),
        to_(rng.range(lo, hi)) {}
  double next() {
    t_ += step_;
    if (t_ >= 1.0) {
      t_ -= 1.0;
      from_ = to_;
      to_ = rng_.range(lo_, hi_);
    }
    const double s = 0.5 - 0.5 * std::cos(t_ * 3.14159265358979323846);
    return from_ + (to_ - from_) * s;
  }

 private:
  Rng& rng_;
  double step_, lo_, hi_, from_, to_, t_ = 0.0;
};

}  // namespace

std::vector<float> crowdBed(int rate, double seconds) {
  const std::size_t loopLen = samplesFor(seconds, rate);
  const std::size_t overlap = samplesFor(0.5, rate);
  const std::size_t total = loopLen + overlap;
  Rng rng(0xC0FFEE01u);
  std::vector<float> out(total, 0.0f);

  // The broad roar: noise with the lows and the hiss taken off.
  Biquad roarLow = Biquad::lowPass(rate, 1400.0), roarHigh = Biquad::highPass(rate, 160.0);
  // The murmur: many voices, each a band of noise at a vowel-like frequency, talking in
  // syllables (fast random loudness) and growing louder or quieter over seconds.
  constexpr int kVoices = 28;
  std::vector<Biquad> voice;
  std::vector<Wander> syllable, mood;
  for (int v = 0; v < kVoices; ++v) {
    voice.push_back(Biquad::bandPass(rate, rng.range(260.0, 1300.0), rng.range(3.0, 6.0)));
    syllable.emplace_back(rng, rate, rng.range(3.0, 6.5), 0.0, 1.0);
    mood.emplace_back(rng, rate, rng.range(0.15, 0.5), 0.1, 1.0);
  }
  for (std::size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Two swells per loop: periodic in the loop length so the join does not jump in level.
    const double swell = 0.72 + 0.28 * std::sin(kTwoPi * 2.0 * t / seconds);
    const float white = static_cast<float>(rng.bipolar());
    double s = 0.55 * roarHigh.process(roarLow.process(white));
    for (int v = 0; v < kVoices; ++v) {
      const double a = syllable[v].next() * mood[v].next();
      s += 0.9 * a * voice[v].process(static_cast<float>(rng.bipolar()));
    }
    out[i] = static_cast<float>(s * swell);
  }
  std::vector<float> loop = seamlessLoop(out, loopLen);
  normalize(loop, 0.6f);
  return loop;
}

namespace {

// Many voices of band-passed noise, each at its own vowel frequency times `pitch(t)`, shaped by
// `envelope(t)`; with an underlying roar of `roar` share.
template <class Pitch, class Envelope>
std::vector<float> crowdVoices(int rate, double seconds, unsigned seed, double roar, Pitch pitch,
                               Envelope envelope, double loHz, double hiHz) {
  const std::size_t n = samplesFor(seconds, rate);
  Rng rng(seed);
  std::vector<float> out(n, 0.0f);
  Biquad roarLow = Biquad::lowPass(rate, 1600.0), roarHigh = Biquad::highPass(rate, 150.0);
  constexpr int kVoices = 24;
  std::vector<double> centre;
  std::vector<Biquad> voice;
  std::vector<Wander> syllable;
  for (int v = 0; v < kVoices; ++v) {
    centre.push_back(rng.range(loHz, hiHz));
    voice.push_back(Biquad::bandPass(rate, centre.back(), 4.0));
    syllable.emplace_back(rng, rate, rng.range(2.0, 5.0), 0.3, 1.0);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Retune the voices every few milliseconds: cheap, and smooth enough for a crowd.
    if (i % 256 == 0)
      for (int v = 0; v < kVoices; ++v) voice[v].retuneBandPass(rate, centre[v] * pitch(t), 4.0);
    double s = roar * roarHigh.process(roarLow.process(static_cast<float>(rng.bipolar())));
    for (int v = 0; v < kVoices; ++v)
      s += syllable[v].next() * voice[v].process(static_cast<float>(rng.bipolar()));
    out[i] = static_cast<float>(s * envelope(t));
  }
  fadeIn(out, samplesFor(0.05, rate));
  fadeOut(out, samplesFor(0.3, rate));
  normalize(out, 0.8f);
  return out;
}

}  // namespace

std::vector<float> crowdRoar(int rate) {
  return crowdVoices(
      rate, 3.5, 0x60A1u, 0.8, [](double t) { return 1.0 + 0.25 * std::min(1.0, t / 0.8); },
      [](double t) {
        const double rise = std::min(1.0, t / 1.2);
        return rise * rise * (t < 1.6 ? 1.0 : std::exp(-(t - 1.6) / 1.0));
      },
      400.0, 1800.0);
}

std::vector<float> crowdGroan(int rate) {
  return crowdVoices(
      rate, 2.0, 0x0B0Eu, 0.25, [](double t) { return 1.0 - 0.35 * std::min(1.0, t / 1.6); },
      [](double t) { return std::min(1.0, t / 0.25) * std::exp(-t / 0.9); }, 220.0, 520.0);
}

std::vector<float> refereeWhistle(int rate, double seconds, unsigned seed) {
  const std::size_t n = samplesFor(seconds, rate);
  Rng rng(0x5157u + seed);
  std::vector<float> out(n, 0.0f);
  Biquad breath = Biquad::bandPass(rate, 3000.0, 2.0);
  // The pea rattles at an uneven rate; it pulls the pitch and the loudness together.
  Wander trillRate(rng, rate, 8.0, 24.0, 34.0);
  double phase = 0.0, trill = 0.0;
  const double attack = 0.012, release = std::min(0.06, seconds * 0.2);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    trill += kTwoPi * trillRate.next() / rate;
    const double pea = std::sin(trill);
    // A short rise in pitch as the breath builds.
    const double rise = 1.0 - std::exp(-t / 0.03);
    const double hz = 2750.0 + 250.0 * rise + 140.0 * pea;
    phase += kTwoPi * hz / rate;
    double env = 1.0;
    if (t < attack) env = t / attack;
    if (t > seconds - release) env = std::max(0.0, (seconds - t) / release);
    const double tone = std::sin(phase) + 0.18 * std::sin(2.0 * phase + 0.4);
    const double body = tone * (0.62 + 0.38 * pea);
    const double air = 0.12 * breath.process(static_cast<float>(rng.bipolar()));
    out[i] = static_cast<float>(env * (body + air));
  }
  fadeOut(out, samplesFor(0.004, rate));
  normalize(out, 0.85f);
  return out;
}

std::vector<float> kickThump(int rate) {
  const std::size_t n = samplesFor(0.32, rate);
  Rng rng(0xB007u);
  std::vector<float> out(n, 0.0f);
  Biquad slap = Biquad::bandPass(rate, 1800.0, 1.2);
  Biquad leather = Biquad::lowPass(rate, 500.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Pitch falls fast from 150 Hz to 52 Hz: the "dull" of a ball being struck.
    const double hz = 52.0 + 98.0 * std::exp(-t / 0.025);
    const double body = std::sin(phase) * std::exp(-t / 0.075);
    phase += kTwoPi * hz / rate;
    const double click = std::min(1.0, t / 0.0008) * std::exp(-t / 0.006);
    const float w = static_cast<float>(rng.bipolar());
    const double hit = click * (0.9 * slap.process(w) + 0.6 * leather.process(w));
    out[i] = static_cast<float>(body + hit);
  }
  fadeOut(out, samplesFor(0.03, rate));
  normalize(out, 0.9f);
  return out;
}

std::vector<float> postClang(int rate) {
  const std::size_t n = samplesFor(1.4, rate);
  Rng rng(0x9057u);
  std::vector<float> out(n, 0.0f);
  // Partials of a hollow steel tube: inharmonic ratios, the higher ones dying first. Pairs a
  // few hertz apart beat like a real frame does.
  const double base = 440.0;
  const double ratio[] = {1.0, 2.32, 4.25, 6.63, 9.38};
  const double amp[] = {1.0, 0.7, 0.5, 0.32, 0.2};
  const double decay[] = {0.55, 0.38, 0.24, 0.15, 0.09};
  for (int p = 0; p < 5; ++p) {
    addPartial(out, rate, base * ratio[p], amp[p] * 0.6, decay[p]);
    addPartial(out, rate, base * ratio[p] + 1.7 + p, amp[p] * 0.4, decay[p] * 1.1, 1.0);
  }
  // The impact itself: a very short burst of bright noise.
  Biquad bright = Biquad::highPass(rate, 2500.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] += static_cast<float>(0.8 * std::exp(-t / 0.004) *
                                 bright.process(static_cast<float>(rng.bipolar())));
  }
  fadeIn(out, samplesFor(0.0015, rate));
  fadeOut(out, samplesFor(0.25, rate));
  normalize(out, 0.85f);
  return out;
}

std::vector<float> netSwish(int rate) {
  const double seconds = 0.7;
  const std::size_t n = samplesFor(seconds, rate);
  Rng rng(0x4E37u);
  std::vector<float> out(n, 0.0f);
  Biquad sweep = Biquad::bandPass(rate, 3200.0, 0.9);
  Biquad rattle = Biquad::lowPass(rate, 350.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The swish falls in pitch as the net stretches and slows the ball.
    sweep.retuneBandPass(rate, 900.0 + 2300.0 * std::exp(-t / 0.18), 0.9);
    const double env = std::min(1.0, t / 0.035) * std::exp(-t / 0.2);
    const float w = static_cast<float>(rng.bipolar());
    const double cords = 0.5 * (0.5 + 0.5 * std::sin(kTwoPi * 17.0 * t)) * std::exp(-t / 0.12);
    out[i] = static_cast<float>(env * sweep.process(w) + cords * rattle.process(w));
  }
  fadeOut(out, samplesFor(0.1, rate));
  normalize(out, 0.7f);
  return out;
}

std::vector<float> targetDing(int rate) {
  const std::size_t n = samplesFor(0.9, rate);
  std::vector<float> out(n, 0.0f);
  // A small bell: a bright fundamental (G6) and its partials, plus a glassy upper shimmer.
  const double f0 = 1568.0;
  addPartial(out, rate, f0, 1.0, 0.32);
  addPartial(out, rate, f0 * 2.0, 0.45, 0.18);
  addPartial(out, rate, f0 * 2.76, 0.3, 0.11);
  addPartial(out, rate, f0 * 1.5, 0.25, 0.22);
  addPartial(out, rate, f0 * 4.07, 0.12, 0.06);
  fadeIn(out, samplesFor(0.002, rate));
  fadeOut(out, samplesFor(0.2, rate));
  normalize(out, 0.85f);
  return out;
}

std::vector<float> countdownTick(int rate) {
  const std::size_t n = samplesFor(0.12, rate);
  std::vector<float> out(n, 0.0f);
  addPartial(out, rate, 1320.0, 1.0, 0.028);
  addPartial(out, rate, 2640.0, 0.35, 0.015);
  fadeIn(out, samplesFor(0.002, rate));
  fadeOut(out, samplesFor(0.03, rate));
  normalize(out, 0.8f);
  return out;
}

std::vector<float> buttonClick(int rate) {
  const std::size_t n = samplesFor(0.08, rate);
  std::vector<float> out(n, 0.0f);
  addPartial(out, rate, 740.0, 1.0, 0.012);
  addPartial(out, rate, 1870.0, 0.4, 0.006);
  addPartial(out, rate, 180.0, 0.5, 0.02);
  fadeIn(out, samplesFor(0.001, rate));
  fadeOut(out, samplesFor(0.02, rate));
  normalize(out, 0.6f);
  return out;
}

namespace {

// A soft square-ish note (odd partials) starting at `startSeconds`, `seconds` long, with a
// quick attack and an exponential fall.
void addNote(std::vector<float>& out, int rate, double hz, double startSeconds, double seconds,
             double amp) {
  const std::size_t from = samplesFor(startSeconds, rate);
  const std::size_t n =
      std::min(out.size() - std::min(out.size(), from), samplesFor(seconds, rate));
  const std::size_t attack = samplesFor(0.004, rate), release = samplesFor(0.03, rate);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double env = amp * std::exp(-t / (0.45 * seconds));
    if (i < attack) env *= static_cast<double>(i) / static_cast<double>(attack);
    if (i + release > n) env *= static_cast<double>(n - i) / static_cast<double>(release);
    const double ph = kTwoPi * hz * t;
    out[from + i] += static_cast<float>(
        env * (std::sin(ph) + 0.3 * std::sin(3.0 * ph) + 0.12 * std::sin(5.0 * ph)));
  }
}

std::vector<float> finished(std::vector<float> out, int rate, float level) {
  fadeIn(out, samplesFor(0.002, rate));
  fadeOut(out, samplesFor(0.03, rate));
  normalize(out, level);
  return out;
}

}  // namespace

std::vector<float> finalCount(int rate, int secondsLeft) {
  const int k = std::clamp(secondsLeft, 1, 12);
  const bool last = k <= 3;
  std::vector<float> out(samplesFor(last ? 0.3 : 0.15, rate), 0.0f);
  const double hz = 880.0 * std::pow(2.0, (12 - k) / 12.0);
  addPartial(out, rate, hz, 1.0, last ? 0.09 : 0.035);
  addPartial(out, rate, hz * 2.0, last ? 0.5 : 0.3, last ? 0.05 : 0.02);
  if (last) addPartial(out, rate, hz * 3.0, 0.25, 0.03);
  return finished(std::move(out), rate, 0.8f);
}

std::vector<float> pauseChime(int rate) {
  std::vector<float> out(samplesFor(0.36, rate), 0.0f);
  addNote(out, rate, 1318.5, 0.0, 0.14, 1.0);  // E6
  addNote(out, rate, 880.0, 0.14, 0.22, 1.0);  // A5
  return finished(std::move(out), rate, 0.75f);
}

std::vector<float> resumeChime(int rate) {
  std::vector<float> out(samplesFor(0.36, rate), 0.0f);
  addNote(out, rate, 880.0, 0.0, 0.14, 1.0);
  addNote(out, rate, 1318.5, 0.14, 0.22, 1.0);
  return finished(std::move(out), rate, 0.75f);
}

std::vector<float> gameOverJingle(int rate) {
  std::vector<float> out(samplesFor(1.5, rate), 0.0f);
  // C6, G5, E5, then a long C5 with its octave below for weight.
  const double notes[] = {1046.5, 784.0, 659.3};
  for (int i = 0; i < 3; ++i) addNote(out, rate, notes[i], 0.17 * i, 0.2, 1.0);
  addNote(out, rate, 523.25, 0.51, 0.99, 1.0);
  addNote(out, rate, 261.6, 0.51, 0.99, 0.5);
  return finished(std::move(out), rate, 0.8f);
}

std::vector<float> newBestFanfare(int rate) {
  std::vector<float> out(samplesFor(1.6, rate), 0.0f);
  // Up the major chord, G4 C5 E5 G5, then C6 held over C5 and G5: a short brass-like call.
  const double notes[] = {392.0, 523.25, 659.3, 784.0};
  for (int i = 0; i < 4; ++i) addNote(out, rate, notes[i], 0.11 * i, 0.16, 0.9);
  addNote(out, rate, 1046.5, 0.44, 1.1, 1.0);
  addNote(out, rate, 523.25, 0.44, 1.1, 0.6);
  addNote(out, rate, 784.0, 0.44, 1.1, 0.5);
  return finished(std::move(out), rate, 0.8f);
}

}  // namespace sw::synth

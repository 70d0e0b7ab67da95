/*
 * Renders the backing music by laying synthesised drums, bass, chords and a lead over one another
 * along a grid of beats. The render step creates the object with a silent mix, walks the bars
 * calling one voice per note, then takes the mix out, saturates it and sets its level. Each voice
 * turns beats into sample positions, runs its own oscillators, envelope and filter, and hands over
 * its samples one by one. The noise counter is shared by the clap and the hat, so the order of
 * their calls affects the result.
 */
#include "music_loop.h"

#include <cmath>

#include "biquad.h"
#include "dsp.h"
#include "rng.h"

namespace sw::synth {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// Band-limited sawtooth by polyBLEP: no aliasing whistle on the high notes.
double polyBlep(double t, double dt) {
  // Here t is the phase from 0 to 1 and dt the phase step per sample. The correction acts only
  // within one step of the wrap, rounding off the jump: at t = 0 it is -1, which puts the saw at
  // 0, midway between its two ends.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double saw(double phase, double dt) {
  // The phase must already lie in [0, 1), which is why the voices wrap it after each step.
  return 2.0 * phase - 1.0 - polyBlep(phase, dt);
}

// Square from two saws half a cycle apart.
double square(double phase, double dt) {
  double p2 = phase + 0.5;
  if (p2 >= 1.0) p2 -= 1.0;
  // The two ramps cancel and leave a level of -0.5 in the first half cycle and 0.5 in the second.
  return 0.5 * (saw(phase, dt) - saw(p2, dt));
}

double midiHz(int note) {
  // Note 69 is 440 Hz and each 12 notes double it, so 45 gives 110 Hz.
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

}  // namespace

MusicLoop::MusicLoop(int rate)
    : rate_(rate), samplesPerBeat_(rate * 60.0 / kBpm), mix_(samplesFor(seconds(), rate), 0.0f) {}

std::size_t MusicLoop::at(double beat) const {
  // A beat need not be a whole number of samples. Rounding the full position each time, rather
  // than adding up rounded beats, keeps late notes from drifting. The voices also use this for
  // note lengths.
  return static_cast<std::size_t>(std::llround(beat * samplesPerBeat_));
}

void MusicLoop::kick(double beat) {
  const std::size_t start = at(beat), n = samplesFor(0.35, rate_);
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate_;
    // The pitch drops from 158 Hz towards 48 Hz, so the phase is summed step by step; multiplying
    // the current pitch by t would give the wrong sweep.
    phase += kTwoPi * (48.0 + 110.0 * std::exp(-t / 0.03)) / rate_;
    const double env = std::min(1.0, t / 0.001) * std::exp(-t / 0.11);
    add(start + i, static_cast<float>(0.9 * env * std::sin(phase)));
  }
}

void MusicLoop::clap(double beat) {
  const std::size_t start = at(beat), n = samplesFor(0.25, rate_);
  // Each hit takes the next seed so that hits do not repeat the same noise. Adding or removing one
  // clap or hat therefore changes the noise of every later one.
  Rng rng(noise_++);
  Biquad band = Biquad::bandPass(rate_, 1500.0, 0.9);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate_;
    // Three quick slaps then the room tail: what makes a clap a clap.
    const double burst = std::fmod(t, 0.011) < 0.004 && t < 0.033 ? 1.0 : 0.0;
    // The slaps fall at 0 to 4, 11 to 15 and 22 to 26 ms, on top of a decay that runs from the
    // start.
    const double env = std::min(1.0, t / 0.001) * (0.6 * burst + std::exp(-t / 0.07));
    const double tone = 0.25 * std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.04);
    add(start + i,
        static_cast<float>(0.55 * env * band.process(static_cast<float>(rng.bipolar())) + tone));
  }
}

void MusicLoop::hat(double beat, double level) {
  const std::size_t start = at(beat), n = samplesFor(0.06, rate_);
  Rng rng(noise_++);
  Biquad high = Biquad::highPass(rate_, 6500.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate_;
    const double env = std::min(1.0, t / 0.0005) * std::exp(-t / 0.018);
    add(start + i,
        static_cast<float>(level * env * high.process(static_cast<float>(rng.bipolar()))));
  }
}

void MusicLoop::bass(double beat, double hz, double beats) {
  const std::size_t start = at(beat), n = at(beats);
  const std::size_t release = samplesFor(0.02, rate_);
  Biquad tone = Biquad::lowPass(rate_, 700.0, 1.1);
  const double dt = hz / rate_;
  double phase = 0.0;
  // Runs past the note's length by 20 ms so that it can fade out; stopping at n would cut the wave
  // off with a click.
  for (std::size_t i = 0; i < n + release; ++i) {
    const double t = static_cast<double>(i) / rate_;
    double env = std::min(1.0, t / 0.004) * (0.55 + 0.45 * std::exp(-t / 0.08));
    if (i >= n) env *= 1.0 - static_cast<double>(i - n) / release;
    const double v = 0.7 * saw(phase, dt) + 0.5 * std::sin(kTwoPi * phase);
    add(start + i, static_cast<float>(0.5 * env * tone.process(static_cast<float>(v))));
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
  }
}

void MusicLoop::chord(double beat, const double* hz, int count, double beats) {
  const std::size_t start = at(beat), n = at(beats);
  Biquad soft = Biquad::lowPass(rate_, 2200.0);
  std::vector<double> phase(count, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate_;
    const double left = static_cast<double>(n - i) / rate_;
    // Pumps with the kick: ducks on every beat and swells back, the dance-music push.
    const double pos = std::fmod(static_cast<double>(start + i) / samplesPerBeat_, 1.0);
    // The gain is 0.35 on the beat, 0.675 at 0.225 of a beat and full from 0.45 onwards. The
    // position counts from the start of the loop, so the dip stays on the beat wherever the chord
    // begins.
    const double pump = 0.35 + 0.65 * std::min(1.0, pos / 0.45);
    const double env = std::min(1.0, t / 0.02) * std::min(1.0, left / 0.03) * pump;
    double v = 0.0;
    for (int k = 0; k < count; ++k) {
      const double dt = hz[k] / rate_;
      v += saw(phase[k], dt);
      phase[k] += dt;
      if (phase[k] >= 1.0) phase[k] -= 1.0;
    }
    add(start + i, static_cast<float>(0.08 * env * soft.process(static_cast<float>(v))));
  }
}

void MusicLoop::lead(double beat, double hz, double beats) {
  const std::size_t start = at(beat), n = at(beats) + samplesFor(0.12, rate_);
  Biquad tone = Biquad::lowPass(rate_, 3800.0);
  const double dt = hz / rate_;
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate_;
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.16);
    // A touch of vibrato keeps the square from sounding like a test tone.
    const double v = square(phase, dt);
    add(start + i, static_cast<float>(0.22 * env * tone.process(static_cast<float>(v))));
    // The pitch wavers by at most 0.3 percent either way, 5.5 times a second.
    phase += dt * (1.0 + 0.003 * std::sin(kTwoPi * 5.5 * t));
    if (phase >= 1.0) phase -= 1.0;
  }
}

std::vector<float> MusicLoop::render(int rate) {
  MusicLoop m(rate);
  // Am - F - C - G, twice; roots for the bass (MIDI), triads for the pad and the hook.
  const int roots[4] = {45, 41, 48, 43};
  const int triads[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
  // Lead hook over one bar, in eighths: offsets into the chord's tones an octave up.
  const int hook[8] = {0, 2, 1, 2, 0, 2, 1, 0};
  // An entry of -1 is a rest.
  const int hookLast[8] = {2, 1, 0, 1, 2, 1, 2, -1};
  for (int bar = 0; bar < kBars; ++bar) {
    const double b0 = bar * 4.0;
    const int c = bar % 4;
    for (int beat = 0; beat < 4; ++beat) {
      m.kick(b0 + beat);
      if (beat % 2 == 1) m.clap(b0 + beat);
      m.hat(b0 + beat + 0.5, 0.35);
      m.hat(b0 + beat + 0.25, 0.12);
      m.hat(b0 + beat + 0.75, 0.12);
    }
    // Off-beat octave bass.
    for (int e = 0; e < 8; ++e) {
      // Odd eighths sound an octave up: root 45 alternates between 110 and 220 Hz.
      const int note = roots[c] + (e % 2 == 1 ? 12 : 0);
      m.bass(b0 + e * 0.5, midiHz(note), 0.42);
    }
    double pad[3];
    for (int k = 0; k < 3; ++k) pad[k] = midiHz(triads[c][k]);
    m.chord(b0, pad, 3, 4.0);
    // The hook plays in the second half of the loop, so the loop builds and then resolves.
    if (bar >= 4) {
      const int* pattern = bar == kBars - 1 ? hookLast : hook;
      for (int e = 0; e < 8; ++e) {
        // A rest must be skipped before the lookup below, where -1 would index outside the triad.
        if (pattern[e] < 0) continue;
        // In the first chord, tone 2 is note 64; raised by 12 it becomes 76, about 659 Hz.
        m.lead(b0 + e * 0.5, midiHz(triads[c][pattern[e]] + 12), 0.4);
      }
    }
  }
  std::vector<float> out = std::move(m.mix_);
  // Saturation comes before the level is set: how hard it bites depends on the raw mix, and it
  // lowers the peaks, so normalising first would leave the result below 0.75.
  for (float& v : out) v = softClip(v * 1.1f);
  normalize(out, 0.75f);
  return out;
}

}  // namespace sw::synth

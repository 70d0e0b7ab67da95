#pragma once
// The menu and match music: an upbeat loop of drums, bass, chords and a lead hook, rendered
// into a circular buffer so the notes ringing past the end fall into the start and the loop
// plays without a seam.

#include <cstddef>
#include <vector>

namespace sw::synth {

class MusicLoop {
 public:
  // Tempo in beats per minute.
  static constexpr double kBpm = 128.0;
  // Bars of four beats; 8 bars at 128 bpm are exactly 15 seconds.
  static constexpr int kBars = 8;

  // Length of the loop in seconds.
  static double seconds() { return kBars * 4 * 60.0 / kBpm; }
  // Renders the whole loop at `rate`.
  static std::vector<float> render(int rate);

 private:
  explicit MusicLoop(int rate);
  void kick(double beat);
  void clap(double beat);
  void hat(double beat, double level);
  void bass(double beat, double hz, double beats);
  void chord(double beat, const double* hz, int count, double beats);
  void lead(double beat, double hz, double beats);
  // Sample index of a beat position.
  std::size_t at(double beat) const;
  // Adds `v` at position `i` of the loop, wrapping past the end.
  void add(std::size_t i, float v) { mix_[i % mix_.size()] += v; }

  int rate_;
  double samplesPerBeat_;
  std::vector<float> mix_;
  unsigned noise_ = 0x1234567u;
};

}  // namespace sw::synth

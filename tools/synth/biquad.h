#pragma once
// Second-order IIR filter (RBJ audio-cookbook coefficients), direct form I.

namespace sw::synth {

class Biquad {
 public:
  // Passes everything unchanged.
  Biquad() = default;

  // Low-pass at `hz` with quality `q` (0.707 is maximally flat).
  static Biquad lowPass(double rate, double hz, double q = 0.70710678);
  // High-pass at `hz` with quality `q`.
  static Biquad highPass(double rate, double hz, double q = 0.70710678);
  // Band-pass centred on `hz` with unit gain at the centre.
  static Biquad bandPass(double rate, double hz, double q);

  // Filters one sample.
  float process(float x);
  // Forgets the filter's history (coefficients stay).
  void reset();
  // Moves a band-pass's centre without clearing its history (for sweeps).
  void retuneBandPass(double rate, double hz, double q);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace sw::synth

/*
 * Turns a cutoff or centre frequency and a quality into five coefficients already divided by a0,
 * then runs samples through them one at a time. The makers return a fresh filter with empty
 * history, while retuning overwrites the coefficients alone. Filtering carries the last two inputs
 * and outputs from call to call, so one filter serves one continuous signal, fed in order.
 */
#include "biquad.h"

#include <algorithm>
#include <cmath>

namespace sw::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Keeps the centre frequency strictly inside (0, Nyquist), where the formulas are stable.
double safeOmega(double rate, double hz) {
  double nyquist = rate * 0.5;
  // At a rate of 44100, a request for 30000 Hz becomes 21609 Hz and one for 0 Hz becomes 1 Hz.
  double f = std::clamp(hz, 1.0, nyquist * 0.98);
  return 2.0 * kPi * f / rate;
}

}  // namespace

Biquad Biquad::lowPass(double rate, double hz, double q) {
  double w = safeOmega(rate, hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  double a0 = 1.0 + alpha;
  Biquad f;
  f.b0_ = (1.0 - c) * 0.5 / a0;
  f.b1_ = (1.0 - c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2.0 * c / a0;
  f.a2_ = (1.0 - alpha) / a0;
  return f;
}

Biquad Biquad::highPass(double rate, double hz, double q) {
  double w = safeOmega(rate, hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  double a0 = 1.0 + alpha;
  Biquad f;
  f.b0_ = (1.0 + c) * 0.5 / a0;
  f.b1_ = -(1.0 + c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2.0 * c / a0;
  f.a2_ = (1.0 - alpha) / a0;
  return f;
}

Biquad Biquad::bandPass(double rate, double hz, double q) {
  Biquad f;
  f.retuneBandPass(rate, hz, q);
  return f;
}

void Biquad::retuneBandPass(double rate, double hz, double q) {
  double w = safeOmega(rate, hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  double a0 = 1.0 + alpha;
  b0_ = alpha / a0;
  b1_ = 0.0;
  b2_ = -alpha / a0;
  a1_ = -2.0 * c / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older slots are filled first; in the other order the previous sample would be lost.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void Biquad::reset() {
  x1_ = x2_ = y1_ = y2_ = 0.0;
}

}  // namespace sw::synth

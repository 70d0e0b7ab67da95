#pragma once
// Smoothing of a drawn path: the Bezier curve whose control points are the drawn points.

#include <span>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sw {
class Log;
}

class CurveConroller : public sw::BehaviourOf<CurveConroller> {
 public:
  // The Bezier curve of degree L - 1 through the L control points `arrayToCurve`, sampled at
  // L x k evenly spaced parameters from 0 to 1 inclusive by de Casteljau's construction, k
  // being `smoothness` (at least 1) rounded to the nearest integer, halves to even. The first
  // and last samples are the first and last control points. No points: an empty result and,
  // when `log` is given, one warning.
  static std::vector<sw::Vec3> MakeSmoothCurve(std::span<const sw::Vec3> arrayToCurve,
                                               float smoothness, sw::Log* log = nullptr);

  // `smoothness` as MakeSmoothCurve counts it: at least 1, nearest integer, halves to even.
  static int samplesPerPoint(float smoothness);
};

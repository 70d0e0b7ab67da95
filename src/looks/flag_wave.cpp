#include "looks/flag_wave.h"

#include <cmath>

#include "platform/core/game_time.h"

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kFoldDegrees = 35.0f;
}  // namespace

void FlagWave::start() {
  rest_.clear();
  for (const sw::ObjectRef& s : strips) rest_.push_back(s ? s->localPosition() : sw::Vec3(0.0f));
}

void FlagWave::update() {
  t_ += time().deltaTime;
  const size_t n = std::min(strips.size(), rest_.size());
  for (size_t i = 0; i < n; ++i) {
    sw::SceneObject* s = strips[i].get();
    if (!s) continue;
    // 0 at the pole, 1 at the free edge: the pinned side hardly moves.
    const float along = float(i + 1) / float(n);
    const float phase = kTwoPi * (wavesAcross * along - frequency * t_);
    s->setLocalPosition(rest_[i] + sw::Vec3(0.0f, 0.0f, amplitude * along * std::sin(phase)));
    // Each strip turns with the wave's slope, so the folds catch the light.
    s->setLocalRotation(sw::eulerDegrees(0.0f, kFoldDegrees * along * std::cos(phase), 0.0f));
  }
}

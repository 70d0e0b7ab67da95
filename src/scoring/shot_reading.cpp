#include "scoring/shot_reading.h"

#include <cmath>
#include <string>

#include "match/shared_state.h"
#include "platform/core/game_time.h"
#include "platform/core/scene_object.h"

ShotReading::Reading ShotReading::last_;

void ShotReading::start() {
  last_ = Reading();
  previous_ = object().position();
}

void ShotReading::update() {
  if (GameControllerShared::isreplay) last_.replay = true;
  const sw::Vec3 now = object().position();
  if (last_.passage == Passage::NotYet) {
    if (previous_.z < goalLineZ && now.z >= goalLineZ) {
      const float k = (goalLineZ - previous_.z) / (now.z - previous_.z);
      last_.atLine = {previous_.x + (now.x - previous_.x) * k,
                      previous_.y + (now.y - previous_.y) * k};
      const float wideBy = std::abs(last_.atLine.x) - mouthHalfWidth;
      const float highBy = last_.atLine.y - mouthHeight;
      if (wideBy <= 0.0f && highBy <= 0.0f)
        last_.passage = Passage::InMouth;
      else
        last_.passage = wideBy > highBy ? Passage::Wide : Passage::OverBar;
    } else {
      last_.atLine = {now.x, now.y};
    }
  }
  previous_ = now;
}

void ShotReading::onContact(sw::SceneObject& other) {
  if (last_.woodwork != Woodwork::None || other.name() != frameName) return;
  // A ball meeting the crossbar from below has its centre a radius under the mouth's height;
  // a post strike that high is the corner, and reads as the bar.
  constexpr float kBarReach = 0.25f;
  const float y = object().position().y;
  last_.woodwork = y >= mouthHeight - kBarReach ? Woodwork::Bar : Woodwork::Post;
  last_.woodworkFrame = time().frameCount;
}

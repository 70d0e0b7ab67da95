#pragma once
// The content of "RewardedVideoAdScene": our house advertisements played as a short video,
// one slide after another with a progress bar, in game time (so the pause panel stops it).
// When it ends the end card is shown and the playing controls are hidden.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/resources.h"
#include "platform/core/scene_object.h"
#include "platform/gui/gui_style.h"

namespace ads {

class RewardedVideoPlayer : public sw::BehaviourOf<RewardedVideoPlayer> {
 public:
  std::vector<sw::TexturePtr> slides;
  float secondsPerSlide = 4.0f;
  // Shown when the video ends.
  sw::ObjectRef endCard;
  // Hidden when the video ends (the pause button).
  sw::ObjectRef playingControls;
  sw::GuiStyle backdrop, timeLabel, bar, barFill;

  void update() override;
  void onGui() override;

  bool finished() const { return finished_; }
  // Game seconds played so far.
  float played() const { return played_; }
  float length() const { return secondsPerSlide * float(slides.size()); }

 private:
  float played_ = 0;
  bool finished_ = false;
  std::string text_;
};

}  // namespace ads

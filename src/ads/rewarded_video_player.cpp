/*
 * Runs a slide show on a clock of game time. update() advances played_ and, once it reaches
 * length(), swaps the playing controls for the end card a single time. onGui() only reads that
 * clock to choose the slide, the countdown and the bar.
 */
#include "ads/rewarded_video_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/gui/gui.h"

namespace ads {

void RewardedVideoPlayer::update() {
  if (finished_) return;
  played_ += time().deltaTime;
  // With no slides length() is 0, so the first update already ends the show.
  if (played_ < length()) return;
  finished_ = true;
  if (endCard) endCard->setActive(true);
  if (playingControls) playingControls->setActive(false);
}

void RewardedVideoPlayer::onGui() {
  auto* gui = runtime().findModule<sw::Gui>();
  if (!gui) return;
  const sw::Vec2 s = runtime().screenSize();
  gui->scaleToScreen();
  gui->label({0, 0, 1280, 800}, {}, &backdrop);
  if (slides.empty()) return;
  // At 4 seconds a slide, 9 seconds played gives index 2. The min keeps the last slide up after
  // the end, and the 0.01 floor avoids a division by zero.
  const size_t i = std::min(slides.size() - 1, size_t(played_ / std::max(secondsPerSlide, 0.01f)));
  if (const sw::Texture* t = slides[i].get(); t && t->width > 0 && t->height > 0) {
    // Fitted into the screen with its own proportions, whatever the screen's shape.
    const float k = std::min(s.x / float(t->width), s.y / float(t->height));
    // k works in screen pixels, so each side is converted back to the 1280x800 space the GUI draws
    // in.
    const float w = float(t->width) * k * 1280.0f / s.x, h = float(t->height) * k * 800.0f / s.y;
    gui->drawTexture({(1280.0f - w) * 0.5f, (800.0f - h) * 0.5f, w, h}, t);
  }
  if (finished_) return;
  const float left = std::max(0.0f, length() - played_);
  text_.assign("Video ends in ");
  text_.append(std::to_string(int(std::ceil(left))));
  gui->label({490, 742, 300, 36}, text_, &timeLabel);
  gui->label({0, 788, 1280, 12}, {}, &bar);
  gui->label({0, 788, 1280 * played_ / std::max(length(), 0.01f), 12}, {}, &barFill);
}

}  // namespace ads

#include "scoring/shot_banner.h"

#include <algorithm>

#include "match/shared_state.h"
#include "platform/core/game_time.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "scoring/shot_reading.h"

namespace {

// Every counter of the ball in play is 0 only after a new ball's creation step.
bool nextBallInPlay() {
  using HB = HowBouncyShared;
  return HB::gol_count == 0 && HB::mis_count == 0 && HB::tar_count == 0 && HB::clok_count == 0;
}

}  // namespace

sw::Rect ShotBanner::placement(sw::Vec2 screen, sw::Vec2 pictureSize) {
  if (screen.x <= 0.0f || screen.y <= 0.0f || pictureSize.y <= 0.0f) return {};
  // One reference pixel is screen.x / 1280 wide and screen.y / 800 tall.
  const float stretch = (screen.y / 800.0f) / (screen.x / 1280.0f);
  const float w = kHeight * pictureSize.x / pictureSize.y * stretch;
  return {640.0f - w * 0.5f, kTop, w, kHeight};
}

void ShotBanner::onEnable() {
  bornFrame_ = time().frameCount;
  age_ = 0.0f;
  gone_ = false;
  if (kind == Kind::Miss) {
    ShotReading::noteMissShown(bornFrame_);
    hidden_ = false;
  } else {
    // A miss counted in an earlier frame raises its flag first and ends the shot: this hit
    // will score nothing.
    hidden_ = HowBouncyShared::mis_count > 0 && ShotReading::last().missFrame < bornFrame_;
  }
}

void ShotBanner::update() {
  age_ += time().deltaTime;
  if (!gone_ && nextBallInPlay()) gone_ = true;
}

const sw::Texture* ShotBanner::shownPicture() const {
  if (hidden_ || gone_ || ModeControllerShared::isGameOver || ModeControllerShared::isGamePaused)
    return nullptr;
  if (kind == Kind::Miss) {
    const ShotReading::Reading& r = ShotReading::last();
    if (r.woodworkFrame == bornFrame_) {
      const sw::TexturePtr& wood =
          r.woodwork == ShotReading::Woodwork::Bar ? barPicture : postPicture;
      if (wood) return wood.get();
    }
  }
  return picture.get();
}

void ShotBanner::onGui() {
  const sw::Texture* shown = shownPicture();
  if (!shown) return;
  auto* gui = runtime().findModule<sw::Gui>();
  if (!gui) return;
  const sw::Vec2 screen = runtime().screenSize();
  gui->setMatrix({screen.x / 1280.0f, screen.y / 800.0f, 1.0f});
  const sw::Rect at = placement(screen, {float(shown->width), float(shown->height)});
  // Pops in over a fifth of a second, from 60% of its size.
  const float t = std::min(age_ / 0.2f, 1.0f);
  const float s = 1.0f - 0.4f * (1.0f - t) * (1.0f - t);
  const sw::Vec2 centre{at.x + at.w * 0.5f, at.y + at.h * 0.5f};
  gui->drawTexture({centre.x - at.w * s * 0.5f, centre.y - at.h * s * 0.5f, at.w * s, at.h * s},
                   shown);
}

// GameController's GUI pass: the parts of the screen that belong to the shot. Laid out in the
// 1280x800 reference space and stretched to the screen.

#include <algorithm>

#include "match/game_controller.h"
#include "match/shared_state.h"
#include "platform/core/runtime.h"
#include "platform/core/texture_size.h"
#include "platform/gui/gui.h"

namespace {

using sw::sizeOf;

// Custom styles of the style set that draw the left, top and right camera buttons.
constexpr int kLeftCamStyle = 10;
constexpr int kTopCamStyle = 11;
constexpr int kRightCamStyle = 12;

}  // namespace

void GameController::onGui() {
  if (!gui_) return;
  sw::Gui& gui = *gui_;
  const float W = native_width;
  const float H = native_height;
  gui.scaleToScreen({W, H});

  const bool running = !ModeControllerShared::isGamePaused && !ModeControllerShared::isGameOver;
  if (rep_button && running) {
    const auto s = sizeOf(replay_btn);
    const float w = s.w, h = s.h;
    if (gui.button({W - w - 30.0f, H - 2.0f * h - 50.0f, w, h}, replay_btn, &contentStyle))
      showReplyCams = true;
  }

  if (showReplyCams) {
    gui.box({0.0f, 0.0f, W, H});
    const auto large = sizeOf(replay_large);
    gui.drawTexture({W * 0.5f - large.halfW, H * 0.5f - large.halfH - 60.0f, large.w, large.h},
                    replay_large);
    // All three are handled in this pass even after one of them chose: the panel closes from
    // the next pass on.
    const auto l = sizeOf(left_cam);
    if (gui.button({W * 0.5f - l.halfW - 220.0f, 450.0f, l.w, l.h + 40.0f}, "",
                   guiSkin.custom(kLeftCamStyle)))
      chooseReplayCamera(1);
    const auto t = sizeOf(top_cam);
    if (gui.button({W * 0.5f - t.halfW, 450.0f, t.w, t.h + 40.0f}, "",
                   guiSkin.custom(kTopCamStyle)))
      chooseReplayCamera(2);
    const auto r = sizeOf(rite_cam);
    if (gui.button({W * 0.5f - r.halfW + 250.0f, 450.0f, r.w, r.h + 40.0f}, "",
                   guiSkin.custom(kRightCamStyle)))
      chooseReplayCamera(3);
  }

  if (repcount != 0 && isreplay && !showReplyCams) {
    const auto s = sizeOf(replay_small);
    gui.drawTexture({W - s.w - 20.0f, 20.0f, s.w, s.h}, replay_small);
  }

  if (!canPlayNow) {
    const auto s = sizeOf(timeGoCurrTex);
    gui.drawTexture({(W - s.w) * 0.5f, (H - s.h) * 0.5f, s.w, s.h}, timeGoCurrTex);
  }

  if (running && ModeControllerShared::playgame && !isreplay && !showReplyCams) {
    swingLabel_.show(swingFactor);
    const std::string_view label = swingLabel_.text();
    if (swingType != 0) {
      const auto s = sizeOf(wind_rite);
      const float top = H * 0.5f - s.halfH;
      gui.drawTexture({20.0f, top, s.w, s.h}, wind_rite);
      const sw::Rect at{20.0f, top, s.w - 45.0f, s.h};
      gui.label(at, label, &contentCenterStyle);
      swingScale(gui, at);
    } else {
      const auto s = sizeOf(wind_left);
      const float top = H * 0.5f - s.halfH;
      gui.drawTexture({W - s.w - 20.0f, top, s.w, s.h}, wind_left);
      const sw::Rect at{W - s.w + 30.0f, top, s.w - 55.0f, s.h};
      gui.label(at, label, &contentCenterStyle);
      swingScale(gui, at);
    }
  }
}

void GameController::swingScale(sw::Gui& gui, sw::Rect label) {
  // Under the number, in the lower quarter of the indicator.
  const sw::Rect track{label.x + label.w * 0.22f, label.y + label.h * 0.76f, label.w * 0.56f, 8.0f};
  const float share =
      swingScaleMax > 0.0f ? std::clamp(swingFactor / swingScaleMax, 0.0f, 1.0f) : 0.0f;
  gui.box(track, {}, &swingScaleTrack);
  gui.box({track.x, track.y, track.w * share, track.h}, {}, &swingScaleFill);
}

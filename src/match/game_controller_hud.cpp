// GameController's GUI pass: the parts of the screen that belong to the shot. Laid out in the
// 1280x800 reference space and stretched to the screen.

#include <algorithm>

#include "match/game_controller.h"
#include "match/shared_state.h"
#include "match/swing_label.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"

namespace {

// A texture's size in pixels, for the rectangles built from it.
struct Size {
  int w = 0;
  int h = 0;
};
Size sizeOf(const sw::TexturePtr& t) {
  return t ? Size{t->width, t->height} : Size{};
}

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
  const sw::Vec2 screen = runtime().screenSize();
  gui.setMatrix({screen.x / W, screen.y / H, 1.0f});

  const bool running = !ModeControllerShared::isGamePaused && !ModeControllerShared::isGameOver;
  if (rep_button && running) {
    const Size s = sizeOf(replay_btn);
    const float w = float(s.w), h = float(s.h);
    if (gui.button({W - w - 30.0f, H - 2.0f * h - 50.0f, w, h}, replay_btn, &contentStyle))
      showReplyCams = true;
  }

  if (showReplyCams) {
    gui.box({0.0f, 0.0f, W, H});
    const Size large = sizeOf(replay_large);
    gui.drawTexture({W * 0.5f - float(large.w / 2), H * 0.5f - float(large.h / 2) - 60.0f,
                     float(large.w), float(large.h)},
                    replay_large);
    // All three are handled in this pass even after one of them chose: the panel closes from
    // the next pass on.
    const Size l = sizeOf(left_cam);
    if (gui.button({W * 0.5f - float(l.w / 2) - 220.0f, 450.0f, float(l.w), float(l.h + 40)}, "",
                   guiSkin.custom(kLeftCamStyle)))
      chooseReplayCamera(1);
    const Size t = sizeOf(top_cam);
    if (gui.button({W * 0.5f - float(t.w / 2), 450.0f, float(t.w), float(t.h + 40)}, "",
                   guiSkin.custom(kTopCamStyle)))
      chooseReplayCamera(2);
    const Size r = sizeOf(rite_cam);
    if (gui.button({W * 0.5f - float(r.w / 2) + 250.0f, 450.0f, float(r.w), float(r.h + 40)}, "",
                   guiSkin.custom(kRightCamStyle)))
      chooseReplayCamera(3);
  }

  if (repcount != 0 && isreplay && !showReplyCams) {
    const Size s = sizeOf(replay_small);
    gui.drawTexture({W - float(s.w) - 20.0f, 20.0f, float(s.w), float(s.h)}, replay_small);
  }

  if (!canPlayNow) {
    const Size s = sizeOf(timeGoCurrTex);
    gui.drawTexture({(W - float(s.w)) * 0.5f, (H - float(s.h)) * 0.5f, float(s.w), float(s.h)},
                    timeGoCurrTex);
  }

  if (running && ModeControllerShared::playgame && !isreplay && !showReplyCams) {
    const SwingLabel label(swingFactor);
    if (swingType != 0) {
      const Size s = sizeOf(wind_rite);
      const float top = H * 0.5f - float(s.h / 2);
      gui.drawTexture({20.0f, top, float(s.w), float(s.h)}, wind_rite);
      const sw::Rect at{20.0f, top, float(s.w) - 45.0f, float(s.h)};
      gui.label(at, label.text(), &contentCenterStyle);
      swingScale(gui, at);
    } else {
      const Size s = sizeOf(wind_left);
      const float top = H * 0.5f - float(s.h / 2);
      gui.drawTexture({W - float(s.w) - 20.0f, top, float(s.w), float(s.h)}, wind_left);
      const sw::Rect at{W - float(s.w) + 30.0f, top, float(s.w) - 55.0f, float(s.h)};
      gui.label(at, label.text(), &contentCenterStyle);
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

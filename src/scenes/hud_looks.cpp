#include "scenes/hud_looks.h"

#include <string>

#include "match/game_controller.h"
#include "platform/core/palette.h"
#include "scenes/scene_looks.h"

void HudLooks::apply(GameController& gc, SceneLooks& looks) {
  const sw::Vec4 volt = sw::palette::kVolt;
  // The button is round: its pointed-at and pressed looks glow in its margin rather than
  // filling the square around it.
  gc.contentStyle.name = "replay button";
  gc.contentStyle.alignment = sw::TextAnchor::MiddleCenter;
  gc.contentStyle.hover.background = looks.texture("hud/replay_btn_hover");
  gc.contentStyle.active.background = looks.texture("hud/replay_btn_pressed");

  gc.contentCenterStyle.name = "swing strength";
  gc.contentCenterStyle.fontSize = 40.0f;
  gc.contentCenterStyle.bold = true;
  gc.contentCenterStyle.alignment = sw::TextAnchor::MiddleCenter;
  gc.contentCenterStyle.normal.textColor = {1.0f, 1.0f, 1.0f, 1.0f};

  // The swing's scale: a track the length of the strongest swing, filled to this one.
  gc.swingScaleTrack.name = "swing scale";
  gc.swingScaleTrack.normal.fill = sw::palette::withAlpha(sw::palette::kNavy, 0.9f);
  gc.swingScaleFill.name = "swing strength bar";
  gc.swingScaleFill.normal.fill = sw::palette::kFlame;

  gc.labelStyle.name = "label";
  gc.labelStyle.fontSize = 28.0f;
  gc.labelStyle.normal.textColor = volt;

  if (gc.guiSkin.customStyles.size() < 13) gc.guiSkin.customStyles.resize(13);
  const char* cams[] = {"left", "top", "rite"};
  for (int i = 0; i < 3; ++i) {
    gc.guiSkin.customStyles[size_t(10 + i)] = looks.pictureButton(
        std::string(cams[i]) + " camera", std::string("hud/") + cams[i] + "_cam_btn");
  }
}

#pragma once
// Where on the screen the sky can show when the scene is walled in (`SkyWalls`): only on the
// rows above the lowest point where the top edges of the walls' box show.

#include "platform/core/math.h"
#include "render_settings.h"

namespace sw {

// The lowest screen row (from the bottom) the sky can show in, seen through `viewProj` from
// `eye` on a screen `height` rows tall: 0 when it can show anywhere (the eye is not over the
// open ground, or the bottom of the screen looks up), `height` when nowhere.
int lowestSkyRow(const Mat4& viewProj, Vec3 eye, const SkyWalls& walls, int height);

}  // namespace sw

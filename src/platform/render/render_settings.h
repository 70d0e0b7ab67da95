#pragma once
// Scene lighting and atmosphere: one directional light with ambient, the sky's gradient, fog,
// and the blob shadows. A scene sets them when it is built; they go back to these defaults when
// a scene unloads.

#include "platform/core/math.h"

namespace sw {

// Walls that shut the sky out below the top of a box (stands round a pitch): seen from over the
// open ground they stand round, every view ray that leaves the box below its top meets
// something opaque, so the sky is drawn only on the rows above where the box's top edges show.
// Empty (the default): the sky may show anywhere.
struct SkyWalls {
  Vec3 min{0.0f}, max{0.0f};
  // The open ground in x and z (inside the box, not in the walls): the eye must be over it,
  // between the box's bottom and top.
  Vec2 openMin{0.0f}, openMax{0.0f};
  bool operator==(const SkyWalls&) const = default;
};

struct RenderSettings {
  // Direction the light travels (towards the ground), world space; normalised when used.
  Vec3 lightDirection{-0.35f, -1.0f, 0.45f};
  Vec3 lightColor{0.8f, 0.78f, 0.72f};
  Vec3 ambientColor{0.36f, 0.38f, 0.42f};  // with the light, about 1 on a face turned to it

  // The sky: a gradient from the horizon to the zenith, and the colour below the horizon.
  bool sky = true;
  Vec3 skyZenith{0.22f, 0.45f, 0.85f};
  Vec3 skyHorizon{0.72f, 0.84f, 0.95f};
  Vec3 skyGround{0.35f, 0.4f, 0.35f};
  SkyWalls skyWalls;

  // Linear fog by distance from the camera (off by default).
  bool fog = false;
  Vec3 fogColor{0.72f, 0.84f, 0.95f};
  float fogStart = 60.0f;
  float fogEnd = 250.0f;

  // Blob shadows of the meshes that cast one: drawn on the ground plane at this height.
  float shadowGroundHeight = 0.0f;
  float shadowStrength = 0.55f;   // darkness right under the object, 0..1
  float shadowFadeHeight = 4.0f;  // height above the ground at which the shadow is gone
  float shadowSpread = 1.3f;      // shadow radius over the object's radius on the ground

  bool operator==(const RenderSettings&) const = default;
};

}  // namespace sw

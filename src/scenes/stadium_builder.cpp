#include "scenes/stadium_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/palette.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/renderer.h"
#include "scenes/pitch_layout.h"
#include "scenes/scene_looks.h"

namespace {

using L = PitchLayout;
using sw::Quat;
using sw::Vec3;

constexpr float kLineWidth = 0.12f;
constexpr float kLineY = 0.006f;
// Stand fronts, just behind the advertising boards.
constexpr float kStandSideX = 44.0f;
constexpr float kStandBehindZ = 62.0f;
constexpr float kBoardSideX = 38.5f;
constexpr float kBoardBehindZ = 58.5f;
// A stand's front wall under the first row, and the fascia along its top.
constexpr float kStandBase = 1.6f, kFrontWallDepth = 0.4f, kStandFascia = 1.4f;
// Behind both goals lower than along the touchlines, so the sky shows over them from the shot.
constexpr float kBehindDepth = 16.0f, kBehindRise = 9.0f, kSideDepth = 18.0f, kSideRise = 12.0f;
// The top of the stands behind the goals, and of the closed corners beside them.
constexpr float kEndStandTop = kStandBase + kBehindRise + kStandFascia;

const sw::Vec4 kWhite{0.96f, 0.96f, 0.94f, 1.0f};
const sw::Vec4 kConcrete{0.55f, 0.57f, 0.62f, 1.0f};
using sw::palette::kNavy;
const sw::Vec4 kSteel{0.30f, 0.33f, 0.38f, 1.0f};
using sw::palette::kVolt;

// The batch of markings at `z`: each half of the pitch is one, so that the half behind the
// kicker is left out of the frame.
const char* linesOf(float z) {
  return z < 0.0f ? "Lines, far half" : "Lines";
}

// A solid box spanning `size` about `centre`, with no look of its own: a ball that already
// missed bounces off boards and stands instead of flying through the crowd.
void solid(SceneLooks& looks, const char* name, Vec3 centre, Vec3 size) {
  auto& o = looks.scene().create(name);
  o.setPosition(centre);
  o.add<sw::BoxCollider>(size).material = {0.3f, 0.6f};
}

// The stands' plain parts never move and share a few colours: each colour is one batch, so
// every stand round the ground costs the same few draws. A part standing on the ground has no
// underside to draw.
void standPart(SceneLooks& looks, const char* batch, const sw::Vec4& color, bool unlit, Vec3 centre,
               Vec3 size) {
  Look look;
  look.color = color;
  look.unlit = unlit;
  const Shape shape = centre.y - size.y * 0.5f <= 0.0f ? Shape::Slab : Shape::Box;
  looks.batch(batch, shape, look, centre, size);
}

// A rotation whose local x runs along `right`, local y along `up`; the local -z (the side a
// quad shows) then faces away from right x up.
Quat basis(Vec3 right, Vec3 up) {
  right = glm::normalize(right);
  up = glm::normalize(up);
  return glm::normalize(glm::quat_cast(glm::mat3(right, up, glm::cross(right, up))));
}

// A quad lying flat with local x along `right` (horizontal), showing upwards.
Quat flat(Vec3 right) {
  return basis(right, glm::cross(right, sw::kUp));
}

// A cloud: a flat, evenly lit puff with radii `radii` along x, y and z. A coarse ellipsoid,
// so every view (the replay's side cameras, the look sandbox) sees its outline; a flat disc
// turned to the kicker showed as a streak from the side.
void cloud(SceneLooks& looks, const std::string& batch, const Look& look, Vec3 centre, Vec3 radii) {
  looks.batch(batch, Shape::Puff, look, centre, 2.0f * radii);
}

}  // namespace

void StadiumBuilder::build(sw::Scene& scene, SceneLooks& looks) {
  ground(scene, looks);
  markings(looks);
  cornerFlags(looks);
  stands(looks);
  boards(looks);
  floodlights(looks);
  sky(looks);
  looks.finishBatches();
}

void StadiumBuilder::ground(sw::Scene& scene, SceneLooks& looks) {
  // One solid slab under everything the ball can reach; its top is y = 0.
  auto& g = scene.create("Ground");
  g.setPosition({0.0f, -1.0f, 30.0f});
  g.add<sw::BoxCollider>(Vec3(260.0f, 2.0f, 260.0f)).material = {0.0f, 0.15f};

  // Mowing stripes run across the pitch, parallel to the goal lines: 20 stripes of 5.45 m.
  Look stripes;
  stripes.texture = "world/grass_stripes";
  const float length = 2 * L::kPitchHalfLength + 6.0f;
  const float width = 2 * L::kPitchHalfWidth + 6.0f;
  const float tile = 2 * L::kPitchHalfLength / 10.0f;
  stripes.tiling = {length / tile, width / tile};
  // Local x (across the stripes) along the pitch's length.
  looks.decor("Pitch", Shape::Quad, stripes, {0.0f, 0.0f, 0.0f}, {length, width, 1.0f},
              flat({0, 0, -1}));

  // Darker grass round the pitch, 220 m square: four strips about it, none under it, with the
  // texture placed as on one quad over the whole square (40 repeats, v = 0 at +z).
  constexpr float kHalf = 110.0f, kRepeats = 40.0f;
  const float px = width * 0.5f, pz = length * 0.5f;
  auto strip = [&](float x0, float x1, float z0, float z1) {
    Look surround;
    surround.texture = "world/grass";
    surround.color = {0.82f, 0.86f, 0.82f, 1.0f};
    surround.tiling = sw::Vec2(x1 - x0, z1 - z0) * (kRepeats / (2 * kHalf));
    surround.offset = sw::Vec2(x0 + kHalf, kHalf - z1) * (kRepeats / (2 * kHalf));
    looks.decor("Surround", Shape::Quad, surround, {(x0 + x1) * 0.5f, -0.02f, (z0 + z1) * 0.5f},
                {x1 - x0, z1 - z0, 1.0f}, flat(sw::kRight));
  };
  strip(-kHalf, kHalf, -kHalf, -pz);
  strip(-kHalf, kHalf, pz, kHalf);
  strip(-kHalf, -px, -pz, pz);
  strip(px, kHalf, -pz, pz);
}

void StadiumBuilder::line(SceneLooks& looks, Vec3 a, Vec3 b) {
  a.y = b.y = 0.0f;
  const Vec3 d = b - a;
  const float len = glm::length(d);
  if (len <= 0.0f) return;
  Look paint;
  paint.color = kWhite;
  const Quat turn = glm::angleAxis(std::atan2(d.x, d.z), sw::kUp);
  looks.batch(linesOf(a.z + b.z), Shape::Slab, paint, (a + b) * 0.5f + Vec3(0, kLineY * 0.5f, 0),
              {kLineWidth, kLineY, len + kLineWidth}, turn);
}

void StadiumBuilder::arc(SceneLooks& looks, Vec3 centre, float radius, float from, float to) {
  const int pieces = std::max(4, int(std::ceil(std::abs(to - from) / 6.0f)));
  auto at = [&](float deg) {
    const float r = glm::radians(deg);
    return centre + Vec3(std::sin(r), 0.0f, std::cos(r)) * radius;
  };
  for (int i = 0; i < pieces; ++i) {
    const float a = from + (to - from) * float(i) / float(pieces);
    const float b = from + (to - from) * float(i + 1) / float(pieces);
    line(looks, at(a), at(b));
  }
}

void StadiumBuilder::halfMarkings(SceneLooks& looks, float lineZ, float toward) {
  const float w = L::kPitchHalfWidth;
  // The boxes measure from the goal's posts, as on a real pitch.
  const float post = L::kMouthHalfWidth;
  const float boxX = post + 16.5f, boxZ = lineZ - toward * L::kPenaltyAreaDepth;
  const float smallX = post + 5.5f, smallZ = lineZ - toward * L::kGoalAreaDepth;
  const float spotZ = lineZ - toward * L::kPenaltySpotDepth;
  line(looks, {-w, 0, lineZ}, {w, 0, lineZ});
  line(looks, {-boxX, 0, lineZ}, {-boxX, 0, boxZ});
  line(looks, {boxX, 0, lineZ}, {boxX, 0, boxZ});
  line(looks, {-boxX, 0, boxZ}, {boxX, 0, boxZ});
  line(looks, {-smallX, 0, lineZ}, {-smallX, 0, smallZ});
  line(looks, {smallX, 0, lineZ}, {smallX, 0, smallZ});
  line(looks, {-smallX, 0, smallZ}, {smallX, 0, smallZ});
  // The arc: the part of the 9.15 m circle round the spot that lies outside the box.
  const float half = glm::degrees(std::acos((spotZ - boxZ) * toward / 9.15f));
  const float facing = toward > 0 ? 180.0f : 0.0f;
  arc(looks, {0, 0, spotZ}, 9.15f, facing - half, facing + half);
  Look paint;
  paint.color = kWhite;
  looks.batch(linesOf(spotZ), Shape::Cylinder, paint, {0, kLineY * 0.5f, spotZ},
              {0.3f, kLineY, 0.3f});
  // Corner arcs.
  for (float side : {-1.0f, 1.0f}) {
    const float start = toward > 0 ? (side > 0 ? 180.0f : 90.0f) : (side > 0 ? 270.0f : 0.0f);
    arc(looks, {side * w, 0, lineZ}, 1.0f, start, start + 90.0f);
  }
}

void StadiumBuilder::cornerFlags(SceneLooks& looks) {
  Look pole;
  pole.color = kWhite;
  Look flag;
  flag.color = sw::palette::kFlame;
  flag.doubleSided = true;
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f}) {
      const Vec3 foot{x * L::kPitchHalfWidth, 0.0f, z * L::kPitchHalfLength};
      looks.decor("Corner flag pole", Shape::Cylinder, pole, foot + Vec3(0, 0.75f, 0),
                  {0.04f, 1.5f, 0.04f});
      looks.decor("Corner flag", Shape::Quad, flag, foot + Vec3(0.0f, 1.3f, -z * 0.22f),
                  {0.44f, 0.32f, 1.0f}, basis({0, 0, z}, sw::kUp));
    }
}

void StadiumBuilder::markings(SceneLooks& looks) {
  const float w = L::kPitchHalfWidth, h = L::kPitchHalfLength;
  for (float x : {-w, w}) {
    line(looks, {x, 0, -h}, {x, 0, 0});
    line(looks, {x, 0, 0}, {x, 0, h});
  }
  line(looks, {-w, 0, 0}, {w, 0, 0});
  arc(looks, {0, 0, 0}, 9.15f, 0.0f, 360.0f);
  Look paint;
  paint.color = kWhite;
  looks.batch(linesOf(0.0f), Shape::Cylinder, paint, {0, kLineY * 0.5f, 0}, {0.3f, kLineY, 0.3f});
  halfMarkings(looks, h, 1.0f);
  halfMarkings(looks, -h, -1.0f);
}

void StadiumBuilder::stand(SceneLooks& looks, Vec3 front, Vec3 away, float length, float depth,
                           float rise) {
  const Vec3 right = glm::cross(sw::kUp, away);
  const Vec3 across = glm::abs(right), deep = glm::abs(away);
  const Vec3 slope = glm::normalize(away * depth + sw::kUp * rise);
  const float slopeLength = std::sqrt(depth * depth + rise * rise);

  // Front wall under the first row.
  const Vec3 wallAt = front + Vec3(0, kStandBase * 0.5f, 0) - away * (kFrontWallDepth * 0.5f);
  const Vec3 wallSize = across * length + Vec3(0, kStandBase, 0) + deep * kFrontWallDepth;
  standPart(looks, "Stand navy", kNavy, false, wallAt, wallSize);
  solid(looks, "Stand wall", wallAt, wallSize);

  // The crowd on the terrace: a row of 0.8 m and a seat of 0.5 m.
  Look crowd;
  crowd.texture = "world/crowd";
  crowd.tiling = {length / 30.0f, slopeLength / 6.4f};
  const Vec3 mid = front + Vec3(0, kStandBase, 0) + slope * (slopeLength * 0.5f);
  looks.decor("Crowd", Shape::Quad, crowd, mid, {length, slopeLength, 1.0f}, basis(right, slope));
  auto& terrace = looks.scene().create("Terrace");
  terrace.setPosition(mid + glm::cross(right, slope) * 0.5f);
  terrace.setRotation(basis(right, slope));
  terrace.add<sw::BoxCollider>(Vec3(length, slopeLength, 1.0f)).material = {0.3f, 0.6f};

  // The back wall, and a navy fascia with a volt stripe along the top.
  const Vec3 top = front + Vec3(0, kStandBase + rise, 0) + away * depth;
  const Vec3 backAt = top - Vec3(0, (kStandBase + rise) * 0.5f, 0) + away * 0.5f;
  const Vec3 backSize = across * length + Vec3(0, kStandBase + rise, 0) + deep * 1.0f;
  standPart(looks, "Stand concrete", kConcrete, false, backAt, backSize);
  solid(looks, "Stand back", backAt, backSize);
  standPart(looks, "Stand navy", kNavy, false, top + Vec3(0, kStandFascia * 0.5f, 0) + away * 0.5f,
            across * length + Vec3(0, kStandFascia, 0) + deep * 1.0f);
  standPart(looks, "Stand stripes", kVolt, true,
            top + Vec3(0, kStandFascia * 0.7f, 0) - away * 0.02f,
            across * length + Vec3(0, 0.25f, 0) + deep * 0.04f);
}

void StadiumBuilder::stands(SceneLooks& looks) {
  // Behind both goals and along both touchlines, so the intro's flight finds a crowd wherever
  // it looks.
  for (float end : {1.0f, -1.0f})
    stand(looks, {0.0f, 0.0f, end * kStandBehindZ}, {0, 0, end}, 2 * kStandSideX, kBehindDepth,
          kBehindRise);
  const float sideStart = -L::kPitchHalfLength - 4.0f;
  const float sideLength = kStandBehindZ - sideStart;
  const float sideCentreZ = (kStandBehindZ + sideStart) * 0.5f;
  stand(looks, {-kStandSideX, 0.0f, sideCentreZ}, {-1, 0, 0}, sideLength, kSideDepth, kSideRise);
  stand(looks, {kStandSideX, 0.0f, sideCentreZ}, {1, 0, 0}, sideLength, kSideDepth, kSideRise);
  // Closed corners between the end stands and the side stands: from the side stand's end (the
  // face the pitch sees) to the end stand's back, as high as the end stand with its fascia, and
  // the stands' volt stripe running on round the faces the pitch sees.
  const float h = kEndStandTop, stripeY = h - 0.42f;
  const float inner = kStandSideX, x = kStandSideX + kSideDepth * 0.5f;
  struct Corner {
    float front, back;
  };
  const Corner corners[] = {{kStandBehindZ, kStandBehindZ + kBehindDepth + 1.0f},
                            {sideStart, -kStandBehindZ - kBehindDepth - 1.0f}};
  for (float side : {-1.0f, 1.0f})
    for (const Corner& c : corners) {
      const float toPitch = c.back > c.front ? -1.0f : 1.0f;
      const float deep = std::abs(c.back - c.front), midZ = (c.front + c.back) * 0.5f;
      standPart(looks, "Stand navy", kNavy, false, {side * x, h * 0.5f, midZ},
                {kSideDepth, h, deep});
      standPart(looks, "Stand stripes", kVolt, true, {side * x, stripeY, c.front + toPitch * 0.02f},
                {kSideDepth, 0.25f, 0.04f});
      standPart(looks, "Stand stripes", kVolt, true, {side * (inner - 0.02f), stripeY, midZ},
                {0.04f, 0.25f, deep});
    }
}

void StadiumBuilder::boards(SceneLooks& looks) {
  constexpr float kBoardLength = 8.0f, kBoardHeight = 1.0f;
  int n = 0;
  // A row of boards from `from` to `to`, facing the pitch (seen from the side opposite `away`).
  auto row = [&](Vec3 from, Vec3 to, Vec3 away) {
    const Vec3 d = to - from;
    const int count = int(std::round(glm::length(d) / kBoardLength));
    const Vec3 right = glm::cross(sw::kUp, away);
    for (int i = 0; i < count; ++i) {
      const Vec3 centre =
          from + d * ((float(i) + 0.5f) / float(count)) + Vec3(0, kBoardHeight * 0.5f, 0);
      Look face;
      face.texture = "world/ad_board_" + std::to_string(1 + n++ % 4);
      looks.decor("Board", Shape::Quad, face, centre - away * 0.11f,
                  {kBoardLength, kBoardHeight, 1.0f}, basis(right, sw::kUp));
      Look frame;
      frame.color = kNavy;
      looks.batch(
          "Board frames", Shape::Slab, frame, centre,
          glm::abs(right) * kBoardLength + Vec3(0, kBoardHeight, 0) + glm::abs(away) * 0.2f);
    }
  };
  row({-40.0f, 0, kBoardBehindZ}, {40.0f, 0, kBoardBehindZ}, {0, 0, 1});
  row({-kBoardSideX, 0, kBoardBehindZ - 2.0f}, {-kBoardSideX, 0, -L::kPitchHalfLength}, {-1, 0, 0});
  row({kBoardSideX, 0, -L::kPitchHalfLength}, {kBoardSideX, 0, kBoardBehindZ - 2.0f}, {1, 0, 0});
  // The open end behind the kicker, seen from behind the goal during the intro.
  row({40.0f, 0, -kBoardBehindZ}, {-40.0f, 0, -kBoardBehindZ}, {0, 0, -1});
}

void StadiumBuilder::floodlights(SceneLooks& looks) {
  Look mast;
  mast.color = kSteel;
  Look lamps;
  lamps.color = {1.0f, 0.97f, 0.85f, 1.0f};
  lamps.unlit = true;
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      const Vec3 foot{x * (kStandSideX + 22.0f), 0.0f,
                      z > 0 ? kStandBehindZ + 20.0f : -L::kPitchHalfLength - 8.0f};
      looks.decor("Floodlight mast", Shape::Box, mast, foot + Vec3(0, 17.5f, 0),
                  {0.8f, 35.0f, 0.8f});
      const Vec3 toPitch = glm::normalize(Vec3(-foot.x, 0.0f, L::kGoalLineZ * 0.5f - foot.z));
      const Vec3 right = glm::cross(sw::kUp, -toPitch);
      const Vec3 up = glm::normalize(sw::kUp * 0.8f + toPitch * 0.6f);
      looks.decor("Floodlight", Shape::Box, lamps, foot + Vec3(0, 35.5f, 0), {6.0f, 3.0f, 0.4f},
                  basis(right, up));
    }
  }
}

void StadiumBuilder::sky(SceneLooks& looks) {
  // A summer afternoon: the sun high behind the kicker's left, a deep blue sky fading to a
  // pale horizon over the stands, a little haze far away.
  if (auto* renderer = looks.scene().runtime().findModule<sw::Renderer>()) {
    sw::RenderSettings& s = renderer->settings();
    s.lightDirection = {0.35f, -1.0f, 0.6f};
    s.lightColor = {1.0f, 0.96f, 0.88f};
    s.ambientColor = {0.45f, 0.48f, 0.55f};
    s.sky = true;
    s.skyZenith = {0.16f, 0.40f, 0.80f};
    s.skyHorizon = {0.74f, 0.86f, 0.96f};
    s.skyGround = {0.30f, 0.42f, 0.28f};
    s.fog = true;
    s.fogColor = s.skyHorizon;
    s.fogStart = 140.0f;
    s.fogEnd = 520.0f;
    s.shadowStrength = 0.6f;
    // The stands wall the sky out up to the end stands' top: round the ends on their fascia and
    // the corners, along the sides where the crowd's slope is that high, all closed below;
    // seen from the ground inside their front walls.
    const float sideX = kStandSideX + (kEndStandTop - kStandBase) / kSideRise * kSideDepth;
    const float endZ = kStandBehindZ + kBehindDepth;
    s.skyWalls.min = {-sideX, 0.0f, -endZ};
    s.skyWalls.max = {sideX, kEndStandTop, endZ};
    const sw::Vec2 open(kStandSideX - kFrontWallDepth, kStandBehindZ - kFrontWallDepth);
    s.skyWalls.openMin = -open;
    s.skyWalls.openMax = open;
  }
  Look puff;
  puff.color = {0.97f, 0.98f, 1.0f, 1.0f};
  // Closed and seen from outside: their back faces never show.
  puff.unlit = true;
  const Vec3 cloudsAt[] = {{-120, 70, 230}, {-60, 85, 260}, {40, 75, 240}, {130, 90, 210},
                           {-180, 60, 120}, {190, 65, 90},  {10, 95, 280}};
  int i = 0;
  for (const Vec3& c : cloudsAt) {
    // One batch a cloud: those out of the view are left out of the frame.
    const std::string batch = "Cloud " + std::to_string(i + 1);
    const float s = 30.0f + 8.0f * float(i++ % 3);
    cloud(looks, batch, puff, c, {s, s * 0.175f, s * 0.5f});
    cloud(looks, batch, puff, c + Vec3(s * 0.6f, -2.0f, 4.0f), {s * 0.6f, s * 0.15f, s * 0.35f});
  }
}

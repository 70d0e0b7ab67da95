#include "scenes/goal_builder.h"

#include <string>

#include "looks/hit_pulse.h"
#include "match/scene_contract.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/cylinder_collider.h"
#include "scenes/goal_net.h"
#include "scenes/pitch_layout.h"
#include "scenes/scene_looks.h"
#include "scoring/hit_sound.h"

namespace {

using L = PitchLayout;
using sw::Vec3;

// Volumes reach this far behind the goal line, to the sides and up.
constexpr float kFar = 90.0f;
constexpr float kSky = 40.0f;
constexpr float kBelow = -2.0f;

// A trigger box spanning [lo, hi].
void volume(sw::Scene& scene, const char* name, Vec3 lo, Vec3 hi) {
  auto& o = scene.create(name);
  o.setPosition((lo + hi) * 0.5f);
  o.add<sw::BoxCollider>(hi - lo).isTrigger = true;
}

// The hit sound of a part of the goal, on the part's own audio source.
void sounds(sw::SceneObject& o, const sw::AudioClipPtr& clip) {
  o.add<sw::AudioSource>().playOnAwake = false;
  o.add<HitSound>().clip = clip;
}

}  // namespace

void GoalBuilder::build(sw::Scene& scene, SceneLooks& looks) {
  frame(scene, looks);
  net(scene, looks);
  sw::SceneObject& cloth = GoalNet::build(looks);
  volumes(scene);
  // A goal ripples the net: the cloth billows back from the frame and shivers back, its
  // front edges staying on the posts and the bar.
  if (sw::SceneObject* goal = scene.find(names::kGoalVolume)) {
    auto& ripple = goal->add<HitPulse>();
    ripple.parts.emplace_back(&cloth);
    ripple.scaleKick = {0.01f, 0.01f, 0.35f / L::kNetDepth};
    ripple.seconds = 0.9f;
    ripple.halfWaves = 5.0f;
  }
}

void GoalBuilder::frame(sw::Scene& scene, SceneLooks& looks) {
  Look white;
  white.color = {0.97f, 0.97f, 0.97f, 1.0f};
  const sw::AudioClipPtr post = looks.clip("sfx/post");
  const float d = 2 * L::kPostRadius;
  const sw::PhysicsMaterial metal{0.6f, 0.4f};
  // Posts run from the ground to the top of the crossbar; the bar spans both posts.
  for (float side : {-1.0f, 1.0f}) {
    auto& p = scene.create(names::kGoalFrame);
    p.setPosition({side * L::kPostX, L::kFrameTopY * 0.5f, L::kGoalLineZ});
    p.add<sw::CylinderCollider>(L::kPostRadius, L::kFrameTopY, 1).material = metal;
    looks.part(p, "post", Shape::Cylinder, white, Vec3(0.0f), {d, L::kFrameTopY, d});
    sounds(p, post);
  }
  const float length = 2 * L::kFrameOuterX;
  auto& bar = scene.create(names::kGoalFrame);
  bar.setPosition({0.0f, L::kCrossbarY, L::kGoalLineZ});
  bar.add<sw::CylinderCollider>(L::kPostRadius, length, 0).material = metal;
  looks.part(bar, "crossbar", Shape::Cylinder, white, Vec3(0.0f), {d, length, d},
             sw::eulerDegrees(0, 0, 90));
  sounds(bar, post);
}

void GoalBuilder::net(sw::Scene& scene, SceneLooks& looks) {
  const sw::AudioClipPtr netSound = looks.clip("sfx/net");
  const float t = L::kNetThickness;
  const float front = L::kGoalLineZ + L::kPostRadius;
  const float depth = L::kNetBackZ - front;
  const float height = L::kCrossbarY;
  const float width = 2 * L::kPostX;

  struct Panel {
    Vec3 centre, size;
  };
  const Panel panels[] = {
      {{0.0f, height * 0.5f, L::kNetBackZ}, {width, height, t}},                // back
      {{-L::kPostX, height * 0.5f, front + depth * 0.5f}, {t, height, depth}},  // sides
      {{L::kPostX, height * 0.5f, front + depth * 0.5f}, {t, height, depth}},
      {{0.0f, height, front + depth * 0.5f}, {width, t, depth}},  // roof
  };
  for (const Panel& p : panels) {
    auto& o = scene.create(names::kNet);
    o.setPosition(p.centre);
    // A net gives: the ball dies in it instead of bouncing back out.
    o.add<sw::BoxCollider>(p.size).material = {0.0f, 1.0f};
    sounds(o, netSound);
  }
}

void GoalBuilder::volumes(sw::Scene& scene) {
  // The mouth, from just behind the targets' volumes to the back net.
  volume(scene, names::kGoalVolume, {-L::kMouthHalfWidth, kBelow, L::kGoalVolumeFrontZ},
         {L::kMouthHalfWidth, L::kMouthHeight, L::kNetBackZ - L::kNetThickness});

  // Everything past the goal line that is not the mouth: wide on both sides, over the bar,
  // behind the net; from the ground up, so a rolling ball is caught as well as a flying one.
  const float line = L::kGoalLineZ;
  const float outer = L::kFrameOuterX;
  const float top = L::kFrameTopY;
  const float back = L::kGoalLineZ + kFar;
  volume(scene, names::kMissVolume, {-kFar, kBelow, line}, {-outer, kSky, back});
  volume(scene, names::kMissVolume, {outer, kBelow, line}, {kFar, kSky, back});
  volume(scene, names::kMissVolume, {-outer, top, line}, {outer, kSky, back});
  volume(scene, names::kMissVolume, {-outer, kBelow, L::kNetBackZ + L::kNetThickness},
         {outer, top, back});

  // Out of play before the goal line: over either touchline and back past the halfway line.
  // No kick leads there, but a ball that does is still counted rather than lost.
  volume(scene, names::kMissVolume, {-kFar, kBelow, -kFar}, {-L::kOutOfPlayX, kSky, line});
  volume(scene, names::kMissVolume, {L::kOutOfPlayX, kBelow, -kFar}, {kFar, kSky, line});
  volume(scene, names::kMissVolume, {-L::kOutOfPlayX, kBelow, -kFar},
         {L::kOutOfPlayX, kSky, L::kOutOfPlayZ});
}

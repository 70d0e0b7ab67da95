/*
 * Builds the goal mouth's hit targets as scene objects. One shared routine assembles the trigger
 * volume, face, hit burst, rim glow and sound; the build step calls it per target, then adds what
 * sets a target apart, such as movement or the clock's behaviour. The returned set refers to the
 * objects created in the scene.
 */
#include "scenes/target_builder.h"

#include "looks/hit_pulse.h"
#include "looks/target_glow.h"
#include "match/scene_contract.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/physics/cylinder_collider.h"
#include "scenes/pitch_layout.h"
#include "scenes/scene_looks.h"
#include "scoring/hit_sound.h"
#include "scoring/target_clock.h"
#include "scoring/target_moving.h"

using L = PitchLayout;

sw::SceneObject& TargetBuilder::target(sw::Scene& scene, SceneLooks& looks, const char* name,
                                       const char* face, const char* rim, sw::Vec3 at,
                                       float radius) {
  // HowBouncy::onTrigger compares this name to choose the outcome and the size scored, so a
  // changed name would no longer count.
  auto& o = scene.create(name);
  o.setPosition(at);
  // The volume reaches out in front of the face, so a ball is counted on the target well
  // before it can touch "Goal" behind the line.
  auto& volume = o.add<sw::CylinderCollider>(radius, L::kTargetDepth, 2,
                                             sw::Vec3(0, 0, L::kTargetVolumeOffsetZ));
  // As a trigger it lets the ball pass through, and hits arrive through onTrigger.
  volume.isTrigger = true;

  Look faceLook;
  faceLook.texture = face;
  faceLook.alphaCutoff = 0.5f;
  faceLook.doubleSided = true;
  auto& shown = looks.part(o, "face", Shape::Disc, faceLook, {0.0f, 0.0f, -0.01f},
                           {2 * radius, 2 * radius, 1.0f});
  // A hit target bursts out towards the kicker and settles back.
  auto& burst = o.add<HitPulse>();
  // Only the face is listed, so the rim stays out of the burst.
  burst.parts.emplace_back(&shown);
  burst.scaleKick = sw::Vec3(0.6f);
  burst.offsetKick = {0.0f, 0.0f, -0.3f};
  burst.seconds = 0.45f;

  // The rim in the target's shape, a little larger than the face and just behind it.
  Look rimLook;
  rimLook.texture = rim;
  rimLook.alphaCutoff = 0.5f;
  rimLook.doubleSided = true;
  rimLook.unlit = true;
  auto& glow = o.add<TargetGlow>();
  // The quad is 1.5 times the face's width: a radius of 1 gives a face 2 wide and a rim quad 3
  // wide.
  glow.rim = &looks.part(o, "rim", Shape::Quad, rimLook, {0.0f, 0.0f, 0.02f},
                         {3.0f * radius, 3.0f * radius, 1.0f});

  // HitSound plays through this source, which must stay silent until a hit.
  o.add<sw::AudioSource>().playOnAwake = false;
  o.add<HitSound>().clip = looks.clip("sfx/target_hit");
  return o;
}

TargetSet TargetBuilder::build(sw::Scene& scene, SceneLooks& looks) {
  TargetSet set;
  auto& large = target(scene, looks, names::kTargetLarge, "world/target_large", "world/rim_circle",
                       L::kLargeHome, L::kLargeRadius);
  auto& sweep = large.add<TargetMoving>();
  sweep.hitSounds = looks.clip("sfx/target_hit");
  set.large = &large;
  set.medium = &target(scene, looks, names::kTargetMedium, "world/target_medium",
                       "world/rim_square", L::kMediumHome, L::kMediumRadius);
  set.small = &target(scene, looks, names::kTargetSmall, "world/target_small", "world/rim_diamond",
                      L::kSmallHome, L::kSmallRadius);

  auto& clock = target(scene, looks, names::kTargetClock, "world/clock", "world/rim_hexagon",
                       L::kClockHome, L::kClockRadius);
  clock.add<TargetClock>();
  clock.setActive(false);
  set.clock = &clock;

  // HowBouncy counts this name and the clock's in the same counter, with the same popup.
  auto& bonus = target(scene, looks, names::kPlusTen, "world/plus_ten", "world/rim_star",
                       L::kPlusTenHome, L::kPlusTenRadius);
  bonus.setActive(false);
  set.plusTen = &bonus;
  return set;
}

#pragma once
// The football ground around the goal: the ground the ball rolls on, striped grass with the
// white markings of both halves, stands with a crowd behind both goals and along both
// touchlines with closed corners, advertising boards, floodlights and the sky and sun.

#include "platform/core/math.h"

namespace sw {
class Scene;
}
class SceneLooks;

class StadiumBuilder {
 public:
  // Adds the ground and everything seen around it.
  static void build(sw::Scene& scene, SceneLooks& looks);

 private:
  static void ground(sw::Scene& scene, SceneLooks& looks);
  static void markings(SceneLooks& looks);
  // The markings of the half whose goal line is at `lineZ`; `toward` is +1 for the goal
  // ahead of the kicker and -1 for the far one.
  static void halfMarkings(SceneLooks& looks, float lineZ, float toward);
  // A white line on the grass from `a` to `b` (y ignored).
  static void line(SceneLooks& looks, sw::Vec3 a, sw::Vec3 b);
  // A white circle arc on the grass round `centre`, from angle `from` to `to` (degrees about
  // y, 0 pointing along +z).
  static void arc(SceneLooks& looks, sw::Vec3 centre, float radius, float from, float to);
  // A flag on a pole at each corner of the pitch.
  static void cornerFlags(SceneLooks& looks);
  static void stands(SceneLooks& looks);
  // One stand, `length` long: a terrace rising by `rise` over `depth` from `frontCentre`, away
  // from the pitch along `away`.
  static void stand(SceneLooks& looks, sw::Vec3 frontCentre, sw::Vec3 away, float length,
                    float depth, float rise);
  static void boards(SceneLooks& looks);
  static void floodlights(SceneLooks& looks);
  static void sky(SceneLooks& looks);
};

// The supporters' flag over the goal ripples in the wind: its free edge swings back and forth
// while the side at the pole hardly moves.

#include "looks/flag_wave.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game_play_fixture.h"

namespace swtest {
namespace {

class FlagWaveTest : public GamePlayFixture {};

TEST_F(FlagWaveTest, TheFreeEdgeRipplesAndThePoleSideStays) {
  ASSERT_NO_FATAL_FAILURE(load());
  auto* wave = object("Supporters Flag").get<FlagWave>();
  ASSERT_NE(wave, nullptr);
  ASSERT_GE(wave->strips.size(), 4u);
  sw::SceneObject* pole = wave->strips.front().get();
  sw::SceneObject* edge = wave->strips.back().get();
  const float poleRest = pole->localPosition().z, edgeRest = edge->localPosition().z;
  float poleLo = poleRest, poleHi = poleRest, edgeLo = edgeRest, edgeHi = edgeRest;
  for (int f = 0; f < int(2.0f / kDt); ++f) {
    step();
    poleLo = std::min(poleLo, pole->localPosition().z);
    poleHi = std::max(poleHi, pole->localPosition().z);
    edgeLo = std::min(edgeLo, edge->localPosition().z);
    edgeHi = std::max(edgeHi, edge->localPosition().z);
  }
  EXPECT_GT(edgeHi - edgeLo, 0.2f) << "the edge does not wave";
  EXPECT_LT(poleHi - poleLo, 0.25f * (edgeHi - edgeLo)) << "the pole side flaps";
  EXPECT_NE(edge->localRotation(), pole->localRotation());
}

}  // namespace
}  // namespace swtest

// The "Game Play" scene: building it (every object, mesh and volume; the art is cached after
// the first load), and one headless frame of a match with a ball in flight.
// Assets: <build>/assets, found through SWERVE_ASSET_DIR or as build/assets from the root.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "match/constants.h"
#include "match/scene_contract.h"
#include "match/shared_state.h"
#include "platform/audio/audio.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/host/module_set.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/texture_loader.h"
#include "platform/tween/tweens.h"
#include "scenes/game_play_scene.h"
#include "scenes/pitch_layout.h"
#include "scenes/scenes.h"

namespace {

// A runtime with the modules of a headless run and the game's scenes.
std::unique_ptr<sw::Runtime> headless() {
  auto rt = std::make_unique<sw::Runtime>();
  rt->log().setEcho(false);
  sw::addGameModules(*rt);
  // Run from the repository root after a build, or name the folder.
  const char* assets = std::getenv("SWERVE_ASSET_DIR");
  rt->resources().setAssetFolder(assets ? assets : "build/assets");
  registerScenes(*rt);
  return rt;
}

void BM_LoadGamePlay(benchmark::State& state) {
  resetSharedState();
  Constants::CURRENT_MODE = names::kTargetMode;
  auto rt = headless();
  for (auto _ : state) {
    rt->loadScene(names::kGamePlayScene);
    rt->frame(0.02f);
    benchmark::DoNotOptimize(rt->scene());
  }
  if (!rt->scene())
    state.SkipWithError("the scene was rejected (are the assets built?)");
  else
    state.counters["objects"] = double(rt->scene()->objects().size());
}
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMillisecond);

void BM_MatchFrameWithBallInFlight(benchmark::State& state) {
  resetSharedState();
  Constants::CURRENT_MODE = names::kTargetMode;
  auto rt = headless();
  rt->loadScene(names::kGamePlayScene);
  for (int i = 0; i < 100; ++i) rt->frame(0.02f);  // the first ball is out after 1 s
  sw::SceneObject* ball = nullptr;
  for (const auto& o : rt->scene()->objects())
    if (o->tag() == names::kBallTag) ball = o.get();
  if (!ball) {
    state.SkipWithError("no ball in play");
    return;
  }
  auto* body = ball->get<sw::RigidBody>();
  for (auto _ : state) {
    // Keep the ball in the air between the spot and the goal.
    state.PauseTiming();
    ball->setPosition({0.0f, 1.5f, 45.0f});
    body->setVelocity({0.0f, 0.0f, 0.0f});
    state.ResumeTiming();
    rt->frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_MatchFrameWithBallInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#include "scenes/game_play_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "looks/flag_wave.h"
#include "looks/intro_skip_hint.h"
#include "looks/shot_lens.h"
#include "match/game_controller.h"
#include "match/scene_contract.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/palette.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/tween/path_follower.h"
#include "platform/tween/tweens.h"
#include "scenes/ads_content.h"
#include "scenes/ball_builder.h"
#include "scenes/game_screen_builder.h"
#include "scenes/goal_builder.h"
#include "scenes/hud_looks.h"
#include "scenes/pitch_layout.h"
#include "scenes/scene_check.h"
#include "scenes/scene_looks.h"
#include "scenes/stadium_builder.h"
#include "scenes/target_builder.h"
#include "scoring/crowd_reaction.h"
#include "scoring/how_bouncy.h"
#include "scoring/shot_coach.h"
#include "scoring/swing_controller.h"

namespace {

using L = PitchLayout;
using sw::Vec3;

// The intro's flight ends where an intro skip lands (Pitch::kShotCamera).
constexpr float kShotPitchDegrees = Pitch::kShotPitchDegrees;

const std::array<Vec3, 7> kIntroPoints{{
    {-30.0f, 16.0f, 24.0f},  // high over the left side of the box
    {-24.0f, 10.0f, 48.0f},  // down beside the goal
    {-9.0f, 7.0f, 59.5f},    // behind the goal, over the boards
    {9.0f, 6.5f, 59.5f},
    {24.0f, 8.0f, 46.0f},  // round the right corner
    {14.0f, 5.0f, 28.0f},  // low along the pitch
    L::kShotCamera,        // the shot position
}};

Vec3 shotLook() {
  const float ahead = 20.0f;
  return L::kShotCamera + Vec3(0.0f, -ahead * std::tan(glm::radians(kShotPitchDegrees)), ahead);
}

const std::array<Vec3, 7> kIntroLook{{
    {0.0f, 1.5f, 54.0f},
    {0.0f, 1.5f, 54.0f},
    {0.0f, 1.0f, 40.0f},
    {0.0f, 1.0f, 40.0f},
    {0.0f, 1.5f, 50.0f},
    {0.0f, 2.0f, 50.0f},
    shotLook(),
}};

// A supporters' flag held up in the stand just over the goal: waved once, left to right, as
// the match opens. Low enough that the aiming lens shows it whole at 20:9 from every central
// spot (its top 6.8 m up); the crowd's terrace is 4.1 m up where it stands.
const std::array<Vec3, 5> kSwingPath{{
    {-5.0f, 4.5f, 66.5f},
    {-2.5f, 4.85f, 66.5f},
    {0.0f, 5.0f, 66.5f},
    {2.5f, 4.85f, 66.5f},
    {5.0f, 4.5f, 66.5f},
}};

void swingFlag(sw::Scene& scene, SceneLooks& looks) {
  if (auto* tweens = scene.runtime().findModule<sw::Tweens>())
    tweens->registerPath(names::kSwingPath, {kSwingPath.begin(), kSwingPath.end()});
  auto& flag = scene.create("Supporters Flag");
  flag.setPosition(kSwingPath.front());
  // The cloth in strips, so it can ripple in the wind; each shows its slice of the banner
  // and overlaps its neighbours a little, so no gap opens in a fold.
  auto& wave = flag.add<FlagWave>();
  wave.amplitude = 0.35f;
  constexpr int kStrips = 12;
  constexpr float kWidth = 3.2f, kHeight = 1.8f, kOverlap = 1.2f;
  const float w = kWidth / kStrips;
  for (int i = 0; i < kStrips; ++i) {
    Look cloth;
    cloth.texture = "world/flag";
    cloth.doubleSided = true;
    cloth.tiling = {kOverlap / kStrips, 1.0f};
    cloth.offset = {(float(i) + 0.5f - 0.5f * kOverlap) / kStrips, 0.0f};
    wave.strips.emplace_back(&looks.part(flag, "cloth", Shape::Quad, cloth,
                                         {w * (float(i) + 0.5f), kHeight * 0.5f, 0.0f},
                                         {w * kOverlap, kHeight, 1.0f}));
  }
  // The pole reaches a little over the cloth's top edge.
  Look pole;
  pole.color = {0.9f, 0.9f, 0.9f, 1.0f};
  looks.part(flag, "pole", Shape::Cylinder, pole, {0.0f, -0.5f, 0.0f}, {0.06f, 4.8f, 0.06f});
  flag.add<SwingController>();
}

// The coaching line sits in the lower half, over the grass between the goal and the ball.
void coach(sw::Scene& scene) {
  auto& c = scene.create("Shot Coach").add<ShotCoach>();
  sw::GuiStyle& s = c.lineStyle;
  s.name = "coaching line";
  s.normal.fill = sw::palette::withAlpha(sw::palette::kNavy, 0.8f);
  s.normal.textColor = {1.0f, 0.78f, 0.16f, 1.0f};
  s.alignment = sw::TextAnchor::MiddleCenter;
  s.fontSize = 34.0f;
  s.bold = true;
}

std::vector<sw::ObjectRef> spawnPoints(sw::Scene& scene) {
  std::vector<sw::ObjectRef> points;
  for (size_t i = 0; i < L::kSpawnPoints.size(); ++i) {
    auto& p = scene.create(GamePlayScene::kSpawnPrefix + std::to_string(i));
    p.setPosition(L::kSpawnPoints[i]);
    points.emplace_back(&p);
  }
  return points;
}

void matchCamera(sw::Scene& scene, SceneLooks& looks, sw::SceneObject& ball,
                 const TargetSet& targets, sw::SceneObject& modeController,
                 std::vector<sw::ObjectRef> spawns) {
  auto& cam = scene.create(names::kMainCamera);
  cam.setTag(names::kMainCameraTag);
  cam.setPosition(kIntroPoints.front());
  auto& lens = cam.add<sw::Camera>();
  // Narrow enough that the goal fills the shot view, wide enough to keep the ball in it.
  lens.fieldOfView = L::kFieldOfView;
  lens.nearClip = 0.3f;
  lens.farClip = 600.0f;
  lens.clearColor = {0.42f, 0.66f, 0.92f, 1.0f};
  cam.add<sw::AudioSource>().playOnAwake = false;

  auto& intro = cam.add<sw::PathFollower>();
  intro.points.assign(kIntroPoints.begin(), kIntroPoints.end());
  intro.lookAt.assign(kIntroLook.begin(), kIntroLook.end());
  intro.duration = GamePlayScene::kIntroSeconds;
  intro.ease = sw::Ease::SineInOut;

  auto& gc = cam.add<GameController>();
  gc.ball = &ball;
  gc.modeController = &modeController;
  // Not read by the match: the kick's own scale, for whoever reads the scene.
  gc.forceMultiplier = 400.0f;
  gc.clok = targets.clock;
  gc.med_target = targets.medium;
  gc.small_target = targets.small;
  gc.target = targets.large;
  gc.plus_ten = targets.plusTen;
  gc.timeGoTex = {looks.texture("countdown/3"), looks.texture("countdown/2"),
                  looks.texture("countdown/1"), looks.texture("countdown/go")};
  gc.timeGoCurrTex = looks.texture("countdown/ready");
  gc.wind_left = looks.texture("hud/wind_left");
  gc.wind_rite = looks.texture("hud/wind_rite");
  gc.replay_btn = looks.texture("hud/replay_btn");
  gc.replay_small = looks.texture("hud/replay_small");
  gc.replay_large = looks.texture("hud/replay_large");
  gc.left_cam = looks.texture("hud/left_cam");
  gc.rite_cam = looks.texture("hud/rite_cam");
  gc.top_cam = looks.texture("hud/top_cam");
  gc.startCroudSound = looks.clip("sfx/crowd");
  gc.shortWhistle = looks.clip("sfx/whistle_short");
  gc.longWhistle = looks.clip("sfx/whistle_long");
  gc.kick = looks.clip("sfx/kick");
  if (auto* h = ball.get<HowBouncy>()) gc.bubblePopup = h->golpopup;
  gc.spawnPoints = std::move(spawns);
  gc.guiSkin = sw::GuiSkin::makeDefault();
  HudLooks::apply(gc, looks);

  auto& aim = cam.add<ShotLens>();
  aim.goalHalfWidth = L::kFrameOuterX;
  aim.goalLineZ = L::kGoalLineZ;
}

}  // namespace

const std::array<Vec3, 7>& GamePlayScene::introPoints() {
  return kIntroPoints;
}
const std::array<Vec3, 7>& GamePlayScene::introLookAt() {
  return kIntroLook;
}
const std::array<Vec3, 5>& GamePlayScene::swingPath() {
  return kSwingPath;
}

void GamePlayScene::build(sw::Scene& scene) {
  SceneLooks looks(scene);
  StadiumBuilder::build(scene, looks);
  GoalBuilder::build(scene, looks);
  const TargetSet targets = TargetBuilder::build(scene, looks);
  sw::SceneObject& ball = BallBuilder::build(scene, looks);

  looks.musicLoop(names::kBgMusic);

  sw::SceneObject& modes = GameScreenBuilder::build(scene, looks, targets);
  AdsContent::addAdsObject(scene, true);

  auto& crowd = scene.create("Crowd Reaction");
  crowd.add<sw::AudioSource>().playOnAwake = false;
  auto& reaction = crowd.add<CrowdReaction>();
  reaction.roar = looks.clip("sfx/crowd_roar");
  reaction.groan = looks.clip("sfx/crowd_groan");
  scene.create("Intro Skip Hint").add<IntroSkipHint>();
  coach(scene);

  swingFlag(scene, looks);
  matchCamera(scene, looks, ball, targets, modes, spawnPoints(scene));

  SceneCheck::run(scene, looks.missing());
}

// The replay of the last kick: the ball in play goes back to where the last kick was taken and
// is kicked again with the recorded swipe and swing, while the camera watches from the chosen
// side. It scores nothing; its outcome ends it the usual way, with the next spawn.

#include <algorithm>
#include <array>

#include "match/constants.h"
#include "match/game_controller.h"
#include "match/scene_contract.h"
#include "match/shot_math.h"
#include "match/switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/tween/tweens.h"

namespace {

// Where a replay camera looks from. Positions are x and z offsets from the ball and an
// absolute height: the approach while the ball is put back, then three tracking tweens after
// the kick, each nearer the ball's flight than the last.
struct ReplayView {
  sw::Vec3 angles;
  sw::Vec3 approach;
  std::array<sw::Vec3, 3> track;
};
constexpr ReplayView kReplayViews[] = {
    // 1, left
    {{1.22f, 80.0f, 0.0f},
     {-20.0f, 2.86f, 0.0f},
     {{{-18.0f, 2.86f, 0.0f}, {-16.0f, 2.86f, 0.0f}, {-14.0f, 2.86f, 0.0f}}}},
    // 2, top
    {{30.0f, 0.0f, 0.0f},
     {0.0f, 10.0f, -10.0f},
     {{{0.0f, 10.0f, -10.0f}, {0.0f, 8.5f, -10.0f}, {0.0f, 7.0f, -10.0f}}}},
    // 3, right
    {{1.22f, 280.0f, 0.0f},
     {20.0f, 2.86f, 0.0f},
     {{{18.0f, 2.86f, 0.0f}, {16.0f, 2.86f, 0.0f}, {14.0f, 2.86f, 0.0f}}}},
};
constexpr float kApproachSeconds = 2.0f;
constexpr float kTrackSeconds[] = {4.0f, 3.0f, 2.0f};
// After the kick, before the first tracking tween; then between the tracking tweens.
constexpr float kFirstTrackDelay = 0.3f;
constexpr float kTrackGap = 0.2f;

sw::Vec3 beside(sw::Vec3 ball, sw::Vec3 offset) {
  return {ball.x + offset.x, offset.y, ball.z + offset.z};
}

}  // namespace

void GameController::chooseReplayCamera(int v) {
  camview = v;
  showReplyCams = false;
  isreplay = true;
  rep_button = false;
  ++repcount;
  if (sw::SceneObject* modes = scene().find(names::kModeControllerObject))
    sendMessage(*modes, names::kReplayMessage, "");
  // With the targets gone a replayed shot ends as a goal or a miss; the next spawn sets them
  // again.
  for (const sw::ObjectRef* t : {&clok, &target, &med_target, &small_target, &plus_ten})
    if (*t) (*t)->setActive(false);
  startRoutine(replay());
}

sw::Routine GameController::replay() {
  flik = true;
  sw::Vec2 f = rep;
  // Only the position: the ball keeps its velocity and spin.
  if (sw::SceneObject* b = tempBall.get()) b->setPosition(ball_loc);
  swingFactor = rep_swingFactor;
  swingType = rep_swingType;

  const ReplayView* view = camview >= 1 && camview <= 3 ? &kReplayViews[camview - 1] : nullptr;
  if (view) {
    object().setEulerAngles(view->angles);
    if (tweens_)
      tweens_->moveTo(object(), sw::TweenTarget::of(beside(ball_loc, view->approach)),
                      {.time = kApproachSeconds});
  }

  co_await sw::wait(2.0f);

  if (!shot::swipeKicks(f)) co_return;
  playEffect(prefs(), source_, kick);
  sw::SceneObject* kicked = tempBall.get();
  if (!kicked) co_return;
  launch(*kicked, f, "After   : ");
  if (!view) co_return;

  co_await sw::wait(kFirstTrackDelay);
  for (size_t i = 0; i < view->track.size(); ++i) {
    if (i > 0) co_await sw::wait(kTrackGap);
    // Each tween aims at where the ball is as it starts, and takes over from the one before.
    sw::SceneObject* b = tempBall.get();
    if (!b || !tweens_) co_return;
    tweens_->moveTo(object(), sw::TweenTarget::of(beside(b->position(), view->track[i])),
                    {.time = kTrackSeconds[i]});
  }
}

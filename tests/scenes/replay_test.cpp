// The replay of the last kick in "Game Play", chosen with taps on the HUD through the Input
// module: where the ball and the camera go, when the kick comes, what it scores and sounds
// like, and how the next ball ends it.

#include <algorithm>
#include <set>

#include "hud_fixture.h"
#include "platform/audio/audio_source.h"
#include "scoring/popup_anim.h"

namespace swtest {
namespace {

using nlohmann::json;

// Components of two vectors agree within `tolerance`.
::testing::AssertionResult near(sw::Vec3 a, sw::Vec3 b, float tolerance) {
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), sw::Vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// The three replay views: the camera's angles, and where it rests relative to where the ball
// was 0.7 s after the replayed kick (x and z offsets, absolute height).
struct View {
  int camview;
  sw::Vec3 angles;
  sw::Vec3 rest;
};
const View kViews[] = {
    {1, {1.22f, 80.0f, 0.0f}, {-14.0f, 2.86f, 0.0f}},
    {2, {30.0f, 0.0f, 0.0f}, {0.0f, 7.0f, -10.0f}},
    {3, {1.22f, 280.0f, 0.0f}, {14.0f, 2.86f, 0.0f}},
};

// Frames of 0.02 s from the choice to the replayed kick, and from the kick to the last
// tracking tween (0.3 + 0.2 + 0.2 s).
constexpr int kKickFrame = 100;
constexpr int kLastTrackFrame = kKickFrame + 35;
// Frames from the replayed kick until the ball is well past the goal line.
constexpr int kFlightFrames = 60;

class Replay : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    rt.prefs().setString(Constants::SOUND, names::kOn);
  }
  sw::SceneObject& ballInPlay() { return *GamePlayProbe::ball(gc()); }
  float speed() { return glm::length(ballInPlay().get<sw::RigidBody>()->velocity()); }

  // Live popups now.
  std::set<const sw::SceneObject*> popups() {
    std::set<const sw::SceneObject*> out;
    for (const auto& o : scene().objects())
      if (o->isLive() && o->get<PopupAnim>()) out.insert(o.get());
    return out;
  }
  std::vector<std::string> logLines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == "log" && r.value("text", "").rfind(prefix, 0) == 0)
        out.push_back(r.value("text", ""));
    return out;
  }
  // The ball's positions over `frames` frames from now, one per frame.
  std::vector<sw::Vec3> path(int frames) {
    std::vector<sw::Vec3> out;
    for (int i = 0; i < frames; ++i) {
      step();
      out.push_back(ballInPlay().position());
    }
    return out;
  }
  // Runs until the replay's outcome has spawned the next ball.
  void untilNextBall() {
    for (int i = 0; i < 500 && GameController::isreplay; ++i) step();
    ASSERT_FALSE(GameController::isreplay) << "the replay found no outcome";
  }
};

TEST_F(Replay, EachCameraThroughTapsPutsTheBallBackAndRestsBesideItsFlight) {
  for (const View& v : kViews) {
    SCOPED_TRACE(v.camview);
    ASSERT_NO_FATAL_FAILURE(shotThenNextBall());
    const sw::Vec3 kickedFrom = GameController::ball_loc;
    // Wherever the new ball was spawned, it stands on another spot than the kick's.
    ballInPlay().setPosition(spotOf(5));
    step();
    rt.trace().clearRecords();

    ASSERT_NO_FATAL_FAILURE(chooseCamera(v.camview));
    EXPECT_EQ(GamePlayProbe::camview(gc()), v.camview);
    EXPECT_TRUE(GameController::isreplay);
    EXPECT_FALSE(GameController::showReplyCams);
    EXPECT_FALSE(GameController::rep_button);
    EXPECT_EQ(GameController::repcount, 1);
    EXPECT_TRUE(GamePlayProbe::kicked(gc())) << "the replayed ball must not be kickable";
    // The ball is back on the spot at once; the camera turned at once and is on its way.
    EXPECT_TRUE(near(ballInPlay().position(), kickedFrom, 1e-3f));
    EXPECT_LT(glm::length(glm::eulerAngles(camera().rotation()) -
                          glm::eulerAngles(sw::eulerDegrees(v.angles))),
              1e-4f);
    int replayMessages = 0;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == "message" && r.value("name", "") == names::kReplayMessage) {
        ++replayMessages;
        EXPECT_EQ(r.value("target", ""), names::kModeControllerObject);
        EXPECT_EQ(r.value("argument", "?"), "");
      }
    EXPECT_EQ(replayMessages, 1);
    for (const sw::ObjectRef* t : {&gc().target, &gc().med_target, &gc().small_target})
      EXPECT_FALSE((*t)->activeSelf()) << (*t)->name();

    // Frame k after the choice; the ball's position in each.
    std::vector<sw::Vec3> at{ballInPlay().position()};
    for (int k = 1; k <= kLastTrackFrame; ++k) {
      step();
      at.push_back(ballInPlay().position());
      if (k == kKickFrame) {
        EXPECT_LT(speed(), 0.01f) << "kicked before 2 s";
        EXPECT_LT(glm::length(at.back() - kickedFrom), 0.01f);
      }
      if (k == kKickFrame + 1) {
        EXPECT_GT(speed(), 10.0f) << "no kick 2 s after the choice";
      }
    }
    // The last tracking tween lasts 2 s; the outcome comes later.
    stepSeconds(2.04f);
    ASSERT_TRUE(GameController::isreplay) << "the shot ended before the camera came to rest";
    // It rests beside where the ball was as the last tween began, and nowhere near the ball's
    // place a frame before or after.
    const sw::Vec3 rest = camera().position();
    const sw::Vec3 expected{at[kLastTrackFrame].x + v.rest.x, v.rest.y,
                            at[kLastTrackFrame].z + v.rest.z};
    EXPECT_TRUE(near(rest, expected, 1e-3f));
    EXPECT_FALSE(
        near(rest,
             {at[kLastTrackFrame - 1].x + v.rest.x, v.rest.y, at[kLastTrackFrame - 1].z + v.rest.z},
             0.05f));

    ASSERT_NO_FATAL_FAILURE(untilNextBall());
    EXPECT_EQ(GameController::repcount, 0);
    EXPECT_TRUE(GameController::rep_button);
    for (const sw::ObjectRef* t : {&gc().target, &gc().med_target, &gc().small_target})
      EXPECT_TRUE((*t)->activeSelf()) << (*t)->name();
  }
}

TEST_F(Replay, RepeatsTheRecordedKickScoresNothingAndShowsNoPopup) {
  const Shot s = scoringShot();
  const ShotResult first = shoot(s);
  ASSERT_GT(first.lineSeconds, 0.0f) << "the shot should reach the goal line";
  step();  // the next ball
  const int scoreAfterShot = GameController::score;
  ASSERT_GT(scoreAfterShot, 0) << "the shot should have scored";
  const std::vector<std::string> before = logLines("Before   : ");
  ASSERT_EQ(before.size(), 1u);
  const sw::Vec2 rep = GameController::rep;
  const sw::Vec3 ballLoc = GameController::ball_loc;

  std::vector<std::vector<sw::Vec3>> paths;
  for (int replay = 0; replay < 2; ++replay) {
    SCOPED_TRACE(replay);
    // The new ball's own swing, which the replay must not use.
    GamePlayProbe::setSwing(gc(), 0, 3.0f);
    sw::AudioSource& source = *camera().get<sw::AudioSource>();
    source.clip = gc().startCroudSound;
    const std::set<const sw::SceneObject*> popupsBefore = popups();
    rt.trace().clearRecords();

    ASSERT_NO_FATAL_FAILURE(chooseCamera(2));
    EXPECT_EQ(GamePlayProbe::swingType(gc()), s.swingType);
    EXPECT_EQ(GamePlayProbe::swingFactor(gc()), s.swingFactor);
    step(kKickFrame - 1);
    paths.push_back(path(kFlightFrames));

    // The kick sound is a one-shot on the camera; the source keeps its clip.
    int kicks = 0;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == "audio" && r.value("clip", "") == "sfx/kick") {
        ++kicks;
        EXPECT_TRUE(r.value("oneShot", false));
        EXPECT_EQ(r.value("object", ""), names::kMainCamera);
      }
    EXPECT_EQ(kicks, 1);
    EXPECT_EQ(source.clip, gc().startCroudSound);
    // The same numbers as the kick it repeats.
    const std::vector<std::string> after = logLines("After   : ");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].substr(std::string("After   : ").size()),
              before[0].substr(std::string("Before   : ").size()));

    ASSERT_NO_FATAL_FAILURE(untilNextBall());
    EXPECT_EQ(GameController::score, scoreAfterShot) << "a replay scored";
    for (const sw::SceneObject* p : popups())
      EXPECT_TRUE(popupsBefore.count(p)) << "a replay showed a popup";
    // The record of the last kick is kept, and the next ball swings its own way.
    EXPECT_EQ(GameController::rep, rep);
    EXPECT_EQ(GameController::ball_loc, ballLoc);
    EXPECT_NE(GamePlayProbe::swingFactor(gc()), s.swingFactor);
  }
  ASSERT_EQ(paths[0].size(), paths[1].size());
  float apart = 0.0f;
  for (size_t i = 0; i < paths[0].size(); ++i) {
    apart = std::max(apart, glm::length(paths[0][i] - paths[1][i]));
  }
  EXPECT_LT(apart, 1e-3f) << "two replays of one kick flew apart";
  // And they fly as the kick did: the same crossing of the goal line at the same time.
  bool crossed = false;
  for (size_t i = 1; i < paths[0].size() && !crossed; ++i) {
    const sw::Vec3 a = paths[0][i - 1], b = paths[0][i];
    if (a.z < PitchLayout::kGoalLineZ && b.z >= PitchLayout::kGoalLineZ) {
      crossed = true;
      const float k = (PitchLayout::kGoalLineZ - a.z) / (b.z - a.z);
      EXPECT_NEAR((float(i - 1) + k) * kDt, first.lineSeconds, 1e-3f);
      EXPECT_NEAR(a.x + (b.x - a.x) * k, first.atLine.x, 1e-3f);
      EXPECT_NEAR(a.y + (b.y - a.y) * k, first.atLine.y, 1e-3f);
    }
  }
  EXPECT_TRUE(crossed) << "the replayed ball never reached the goal line";
}

}  // namespace
}  // namespace swtest

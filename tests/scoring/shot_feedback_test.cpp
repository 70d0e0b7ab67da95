// What the player is shown about a shot: the outcome banners never promise what the score
// will not award, a miss off the frame reads as the woodwork, and the coaching lines after
// plain misses are counted in the preferences and stop after a few.

#include "match/scene_contract.h"
#include "match_scene.h"
#include "platform/core/prefs.h"
#include "scoring/shot_banner.h"
#include "scoring/shot_coach.h"
#include "scoring/shot_reading.h"

namespace swtest {
namespace {

constexpr float kLaneZ = 36.0f;
// The goal line the reading watches: just in front of the lanes.
constexpr float kLineZ = 35.0f;

class ShotFeedback : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    load([](sw::Scene& s) {
      auto volume = [&s](const char* name, float x, float z) {
        sw::SceneObject& o = s.create(name);
        o.setPosition({x, 1.0f, z});
        // Tall, so balls fired over the reading's bar still meet it.
        o.add<sw::BoxCollider>(sw::Vec3(2.0f, 8.0f, 0.3f)).isTrigger = true;
      };
      volume("miss", -40.0f, kLaneZ);
      // A miss, then 2 m on, a target: counted frames apart at 20 m/s.
      volume("miss", -20.0f, kLaneZ);
      volume("TargetSmall", -20.0f, kLaneZ + 2.0f);
      // The same, 0.5 m apart: crossed in one step at 60 m/s.
      volume("miss", 0.0f, kLaneZ);
      volume("TargetSmall", 0.0f, kLaneZ + 0.5f);
      // A miss, then the goal, frames apart.
      volume("miss", 20.0f, kLaneZ);
      volume("Goal", 20.0f, kLaneZ + 2.0f);
      // The frame: a solid post.
      sw::SceneObject& post = s.create("Cylinder001");
      post.setPosition({40.0f, 1.0f, kLaneZ});
      post.add<sw::BoxCollider>(sw::Vec3(2.0f, 8.0f, 0.3f));

      s.create("Coach").add<ShotCoach>();
    });
    // Every popup carries its banner, the ball its reading, as in the game's scene.
    HowBouncy& hb = *gc().ball->get<HowBouncy>();
    auto banner = [this](const sw::ObjectRef& popup, ShotBanner::Kind kind, const char* name) {
      auto& b = popup->add<ShotBanner>();
      b.kind = kind;
      b.picture = texture(name);
      b.postPicture = texture("post");
      b.barPicture = texture("bar");
    };
    banner(hb.golpopup, ShotBanner::Kind::Goal, "goal");
    banner(hb.misspopup, ShotBanner::Kind::Miss, "miss");
    banner(hb.hundred_popup, ShotBanner::Kind::Points, "100");
    banner(hb.fhundred_popup, ShotBanner::Kind::Points, "500");
    banner(hb.tenhundred_popup, ShotBanner::Kind::Points, "1000");
    banner(hb.tenpopup, ShotBanner::Kind::Points, "+10");
    auto& reading = gc().ball->add<ShotReading>();
    reading.goalLineZ = kLineZ;
    reading.mouthHalfWidth = 50.0f;
    reading.mouthHeight = 3.0f;
    reading.frameName = names::kGoalFrame;

    tap(640, 400);
    until(1.0 + kDt);
    ASSERT_NE(ball(), nullptr);
  }

  // Sends the ball in play flying along +z, weightless, at height y, towards the lane at x.
  void fire(float x, float speed = 20.0f, float y = 1.0f) {
    ballBody().useGravity = false;
    ball()->setPosition({x, y, kLaneZ - 2.0f});
    ballBody().setVelocity({0.0f, 0.0f, speed});
  }
  // The live banner of a popup, or null.
  ShotBanner* banner(const char* popup) {
    for (auto& o : rt.scene()->objects())
      if (o->name() == popup && o->isLive()) return o->get<ShotBanner>();
    return nullptr;
  }
  // The names of the pictures the live banners show now.
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (auto& o : rt.scene()->objects())
      if (auto* b = o->isLive() ? o->get<ShotBanner>() : nullptr)
        if (const sw::Texture* t = b->shownPicture()) out.push_back(t->name);
    return out;
  }
  ShotCoach& coach() { return *rt.scene()->find("Coach")->get<ShotCoach>(); }
  // Runs until the shot's outcome has replaced the ball (the flag's frame), then one frame.
  void untilReplaced() {
    sw::ObjectRef shot(ball());
    for (int i = 0; i < 200 && shot && !shot->destroyRequested(); ++i) rt.frame(kDt);
    rt.frame(kDt);
  }
  using Strings = std::vector<std::string>;
};

TEST_F(ShotFeedback, AHitAfterAnEarlierMissShowsNoPointsAndScoresNone) {
  const int score = GameController::score;
  fire(-20.0f);
  frames(30);
  ASSERT_EQ(HowBouncy::mis_count, 1);
  ASSERT_EQ(HowBouncy::tar_count, 1);
  ASSERT_NE(banner("Popup1000"), nullptr) << "the popup is still cloned, as the rules say";
  EXPECT_FALSE(banner("Popup1000")->counts());
  EXPECT_EQ(shown(), Strings({"miss"}));
  untilReplaced();
  EXPECT_EQ(GameController::score, score) << "the miss decided the shot";
}

TEST_F(ShotFeedback, AGoalAfterAnEarlierMissShowsNoGoal) {
  fire(20.0f);
  frames(30);
  ASSERT_EQ(HowBouncy::gol_count, 1);
  EXPECT_EQ(shown(), Strings({"miss"}));
}

TEST_F(ShotFeedback, AMissAndAHitInOneStepShowBothAndTheHitScores) {
  const int score = GameController::score;
  fire(0.0f, 60.0f);
  frames(10);
  ASSERT_EQ(HowBouncy::mis_count, 1);
  ASSERT_EQ(HowBouncy::tar_count, 1);
  Strings seen = shown();
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, Strings({"1000", "miss"}));
  untilReplaced();
  EXPECT_EQ(GameController::score, score + 1000);
}

TEST_F(ShotFeedback, BannersAreGoneOnceTheNextBallIsInPlay) {
  fire(-40.0f);
  frames(10);
  EXPECT_EQ(shown(), Strings({"miss"}));
  untilReplaced();
  ASSERT_NE(banner("MissPopup"), nullptr) << "its popup object slides on";
  EXPECT_TRUE(shown().empty());
  // Still gone when the next ball's shot is counted.
  fire(-40.0f);
  frames(10);
  EXPECT_EQ(shown().size(), 1u);
}

TEST_F(ShotFeedback, AMissOffThePostOrTheBarReadsAsTheWoodwork) {
  struct Case {
    float y;
    const char* shows;
  };
  // The reading's mouth is 3 m high: a ball meeting the frame up there met the bar.
  for (const Case c : {Case{1.0f, "post"}, Case{2.9f, "bar"}}) {
    SCOPED_TRACE(c.shows);
    fire(40.0f, 20.0f, c.y);
    frames(10);
    ASSERT_EQ(HowBouncy::mis_count, 1);
    EXPECT_EQ(shown(), Strings({c.shows}));
    untilReplaced();
  }
  // A plain miss is a plain miss.
  fire(-40.0f);
  frames(10);
  EXPECT_EQ(shown(), Strings({"miss"}));
}

TEST_F(ShotFeedback, TooHighIsCoachedAFewTimesCountedInThePreferences) {
  const int limit = coach().maxShows;
  for (int shot = 0; shot < limit + 2; ++shot) {
    SCOPED_TRACE(shot);
    // Over the reading's 3 m bar, into the miss volume.
    fire(-40.0f, 20.0f, 3.5f);
    untilReplaced();
    const bool due = shot < limit;
    EXPECT_EQ(coach().shown(), due ? ShotCoach::Line::TooHigh : ShotCoach::Line::None);
    EXPECT_EQ(rt.prefs().getInt(names::kCoachTooHighShown), std::min(shot + 1, limit));
    // The next touch ends the line.
    tap(640, 400);
    EXPECT_EQ(coach().shown(), ShotCoach::Line::None);
  }
  EXPECT_EQ(rt.prefs().getInt(names::kCoachWideShown), 0);
}

TEST_F(ShotFeedback, ACountLeftByEarlierMatchesIsHonoured) {
  rt.prefs().setInt(names::kCoachTooHighShown, coach().maxShows - 1);
  for (const ShotCoach::Line line : {ShotCoach::Line::TooHigh, ShotCoach::Line::None}) {
    fire(-40.0f, 20.0f, 3.5f);
    untilReplaced();
    EXPECT_EQ(coach().shown(), line);
    tap(640, 400);
  }
  EXPECT_EQ(rt.prefs().getInt(names::kCoachTooHighShown), coach().maxShows);
}

TEST_F(ShotFeedback, WideIsCoachedOnlyWhenTheSwingCarriedTheBallWide) {
  struct Case {
    int swingType;
    float swingFactor;
    ShotCoach::Line line;
  };
  // The lane is at x = -40, beyond a 5 m mouth: wide on the -x side, the side swing type 0
  // bends to.
  gc().ball->get<ShotReading>()->mouthHalfWidth = 5.0f;
  ball()->get<ShotReading>()->mouthHalfWidth = 5.0f;
  for (const Case c : {Case{1, 2.0f, ShotCoach::Line::None}, Case{0, 0.0f, ShotCoach::Line::None},
                       Case{0, 2.0f, ShotCoach::Line::Wide}}) {
    SCOPED_TRACE(c.swingType);
    GameController::rep_swingType = c.swingType;
    GameController::rep_swingFactor = c.swingFactor;
    fire(-40.0f);
    untilReplaced();
    EXPECT_EQ(coach().shown(), c.line);
  }
  EXPECT_EQ(rt.prefs().getInt(names::kCoachWideShown), 1);
}

TEST_F(ShotFeedback, NoCoachingAfterAHitOrAReplayOrOffTheWoodwork) {
  // Over the bar but into a target's volume in the same step: the hit counted.
  fire(0.0f, 60.0f, 3.5f);
  untilReplaced();
  EXPECT_EQ(coach().shown(), ShotCoach::Line::None);
  // A replayed ball is not the player's shot.
  GameController::isreplay = true;
  fire(-40.0f, 20.0f, 3.5f);
  untilReplaced();
  EXPECT_EQ(coach().shown(), ShotCoach::Line::None);
  // Off the bar: its banner says so.
  fire(40.0f, 20.0f, 2.9f);
  untilReplaced();
  EXPECT_EQ(coach().shown(), ShotCoach::Line::None);
  EXPECT_EQ(rt.prefs().getInt(names::kCoachTooHighShown), 0);
}

}  // namespace
}  // namespace swtest

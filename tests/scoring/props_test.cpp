// The props around the ball: HitSound, RotateAround, TargetMoving, PopupAnim, SwingController.

#include "match_scene.h"
#include "scoring/hit_sound.h"
#include "scoring/swing_controller.h"
#include "scoring/target_moving.h"

namespace swtest {
namespace {

// Drives small scene components through the runtime with hand-sent contacts, triggers and messages
// and with stepped frames, then reads back their fields, their objects' positions or angles, and
// the trace of played clips and debug lines. SetUp builds objects under fixed names, which the
// tests look up again with named(), then taps into the match and runs until a first ball exists.
// Tests that count clips, lines or messages call clearTrace() just before the action, so that the
// count covers only what follows. The spinner's and the swinger's components start disabled,
// leaving each test to choose the moment they begin.
class Props : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    load([this](sw::Scene& s) {
      sw::SceneObject& post = s.create("Post");
      post.setPosition({20.0f, 1.0f, 40.0f});
      post.add<sw::BoxCollider>(sw::Vec3(0.3f, 2.0f, 0.3f));
      post.add<sw::AudioSource>();
      post.add<HitSound>().clip = clip("sfx/post");

      sw::SceneObject& spinner = s.create("Spinner");
      spinner.setPosition({0.0f, 5.0f, 0.0f});
      spinner.add<RotateAround>().setEnabled(false);

      sw::SceneObject& mover = s.create("Mover");
      mover.setPosition({0.0f, 2.0f, 54.5f});
      mover.add<sw::AudioSource>();
      auto& tm = mover.add<TargetMoving>();
      tm.hitSounds = clip("sfx/target_hit");

      // Its tag is not the ball's, which gives the contact tests a body that must be told apart
      // from one.
      sw::SceneObject& stranger = s.create("Stranger");
      stranger.setTag("Crate");

      // The path is 4 units long on x alone, so at an even pace over one second each quarter
      // second is worth 1 unit.
      rt.module<sw::Tweens>().registerPath("Swing1", {{0, 1, 50}, {4, 1, 50}});
      sw::SceneObject& swinger = s.create("Swinger");
      swinger.setPosition({0, 1, 50});
      swinger.add<SwingController>().setEnabled(false);
    });
    tap(640, 400);
    until(1.0 + kDt);  // the first ball has had its creation step
    // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
    // ball() unchecked.
    ASSERT_NE(ball(), nullptr);
  }
  // The lookup is dereferenced unchecked: the name must exist in the loaded scene.
  sw::SceneObject& named(const char* name) { return *rt.scene()->find(name); }
  HitSound& hitSound() { return *named("Post").get<HitSound>(); }
  int lines(const std::string& text) {
    int n = 0;
    for (const std::string& l : debugLines()) n += l == text;
    return n;
  }
};

// --- HitSound ----------------------------------------------------------------------------------

TEST_F(Props, HitSoundOncePerTwoSecondsOfBallContacts) {
  clearTrace();
  rt.dispatchContact(named("Post"), *ball());
  EXPECT_TRUE(hitSound().isTriggered);
  // The second contact falls 1 s into the 2 s block, so it must neither sound nor log.
  seconds(1.0);
  rt.dispatchContact(named("Post"), *ball());
  EXPECT_EQ(played("Post"), std::vector<std::string>{"sfx/post"});
  EXPECT_EQ(lines("HitSound: contact step called"), 1);
  // Together with the first second this ends one step past 2 s, when the flag has been cleared.
  seconds(1.0 + kDt);
  EXPECT_FALSE(hitSound().isTriggered);
  rt.dispatchContact(named("Post"), *ball());
  EXPECT_EQ(played("Post").size(), 2u);
  EXPECT_EQ(lines("HitSound: contact step called"), 2);
}

// A contact with another tag leaves nothing behind. The flag staying down matters too: raised
// here, it would hold back the next real ball contact.
TEST_F(Props, HitSoundIgnoresBodiesThatAreNotBalls) {
  clearTrace();
  rt.dispatchContact(named("Post"), named("Stranger"));
  EXPECT_TRUE(played("Post").empty());
  EXPECT_TRUE(debugLines().empty());
  EXPECT_FALSE(hitSound().isTriggered);
}

// The switch silences only the clip. The line is still logged and the flag still raised, so the
// repeat 1 s later is blocked and the count stays at 1.
TEST_F(Props, HitSoundWithSoundOffLogsAndBlocksButPlaysNothing) {
  rt.prefs().setString(Constants::SOUND, "OFF");
  clearTrace();
  rt.dispatchContact(named("Post"), *ball());
  EXPECT_TRUE(played("Post").empty());
  EXPECT_EQ(lines("HitSound: contact step called"), 1);
  EXPECT_TRUE(hitSound().isTriggered);
  seconds(1.0);
  rt.dispatchContact(named("Post"), *ball());
  EXPECT_EQ(lines("HitSound: contact step called"), 1);
}

// A busy source turns the contact away before the log line and the flag, unlike the sound switch,
// which stops the clip alone.
TEST_F(Props, HitSoundWaitsWhileItsSourceIsPlaying) {
  auto* source = named("Post").get<sw::AudioSource>();
  auto long_clip = clip("sfx/crowd");
  long_clip->seconds = 30.0f;
  source->clip = long_clip;
  source->play();
  rt.frame(kDt);
  ASSERT_TRUE(source->isPlaying());
  // Cleared after play(), so that the crowd clip itself cannot be counted as a sound of the
  // contact.
  clearTrace();
  rt.dispatchContact(named("Post"), *ball());
  EXPECT_TRUE(played("Post").empty());
  EXPECT_TRUE(debugLines().empty());
  EXPECT_FALSE(hitSound().isTriggered);
}

// Triggers log without looking at the flag, which gates only their sound, and each starts its own
// 2 s clearing routine. With triggers at 0, 1 and just past 2 s the clears fall at 2 and 3 s, so
// the fourth, just past 3 s, sounds only 1 s after the third.
TEST_F(Props, HitSoundTriggersLogEveryTimeAndEachClearsTwoSecondsLater) {
  clearTrace();
  rt.dispatchTrigger(named("Post"), named("Stranger"));  // no tag test for triggers
  EXPECT_EQ(played("Post").size(), 1u);
  seconds(1.0);
  rt.dispatchTrigger(named("Post"), *ball());
  EXPECT_EQ(played("Post").size(), 1u);
  EXPECT_EQ(lines("HitSound: trigger step called"), 2);
  // The first trigger's routine clears the flag at 2 s, though the second came later.
  seconds(1.0 + kDt);
  EXPECT_FALSE(hitSound().isTriggered);
  rt.dispatchTrigger(named("Post"), *ball());
  EXPECT_EQ(played("Post").size(), 2u);
  // ...and the second one's clears it at 3 s, under the third's feet.
  seconds(1.0);
  EXPECT_FALSE(hitSound().isTriggered);
  rt.dispatchTrigger(named("Post"), *ball());
  EXPECT_EQ(played("Post").size(), 3u);
}

TEST_F(Props, HitSoundOnARealCollision) {
  clearTrace();
  // Without gravity the ball keeps the post's height. At 15 units a second the 2 units to the
  // post's centre take about 0.13 s, and the rest of the half second is still inside the 2 s
  // block, so further touches add no clip.
  ballBody().useGravity = false;
  ball()->setPosition({20.0f, 1.0f, 38.0f});
  ballBody().setVelocity({0.0f, 0.0f, 15.0f});
  seconds(0.5);
  EXPECT_EQ(played("Post"), std::vector<std::string>{"sfx/post"});
}

// --- RotateAround -----------------------------------------------------------------------------

TEST_F(Props, RotateAroundSpinsFromEnableUntilContact) {
  sw::SceneObject& spinner = named("Spinner");
  auto& spin = *spinner.get<RotateAround>();
  seconds(1.0);
  EXPECT_TRUE(near(spinner.eulerAngles(), {0, 0, 0}));
  spin.setEnabled(true);
  EXPECT_TRUE(spin.spinning());
  seconds(1.0);
  EXPECT_NEAR(spinner.eulerAngles().y, 60.0f, 1e-3f);
  // The stranger is no ball: whatever the spinner touches ends the spin, with no tag test.
  rt.dispatchContact(spinner, named("Stranger"));
  EXPECT_FALSE(spin.spinning());
  seconds(1.0);
  EXPECT_NEAR(spinner.eulerAngles().y, 60.0f, 1e-3f);
  // Enabled again, it spins again.
  spin.setEnabled(false);
  // Switching off and on gives a fresh enable, the event that starts the spin. The angle carries
  // on from 60, and half a second at 60 degrees a second adds 30.
  spin.setEnabled(true);
  seconds(0.5);
  EXPECT_NEAR(spinner.eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Props, SetDirectionByMessage) {
  sw::SceneObject& spinner = named("Spinner");
  auto& spin = *spinner.get<RotateAround>();
  spin.setEnabled(true);
  clearTrace();
  struct Case {
    const char* text;
    int direction;  // after the call
    bool logged;
  };
  // The rows run in order on one component, so each rejected text must leave the -1 of the first
  // row standing. Text is taken only if all of it is an integer that fits: "2x" has a tail and
  // 99999999999 is beyond a 32-bit int.
  for (const Case c : {Case{"-1", -1, true}, Case{"abc", -1, false}, Case{"1.5", -1, false},
                       Case{"", -1, false}, Case{"2x", -1, false}, Case{"99999999999", -1, false},
                       Case{"0", 0, true}, Case{"3", 3, true}}) {
    SCOPED_TRACE(c.text);
    clearTrace();
    rt.sendMessage(spinner, "SetDirection", c.text);
    EXPECT_EQ(spin.direction, c.direction);
    EXPECT_EQ(lines(std::string("Direction set to : ") + c.text), c.logged ? 1 : 0);
    // The total is checked as well, so a rejected text may not log under some other wording
    // either.
    EXPECT_EQ(debugLines().size(), c.logged ? 1u : 0u);
  }
  // -1 turns the other way; 0 stands still while the spin stays on.
  spin.direction = -1;
  seconds(0.5);
  // No frame ran during the table, so the turn starts from 0: half a second at -60 degrees a
  // second gives -30, which reads as 330.
  EXPECT_NEAR(spinner.eulerAngles().y, 330.0f, 1e-3f);
  rt.sendMessage(spinner, "SetDirection", "0");
  seconds(1.0);
  EXPECT_NEAR(spinner.eulerAngles().y, 330.0f, 1e-3f);
  EXPECT_TRUE(spin.spinning());
}

TEST_F(Props, TheKickedBallStopsSpinningAtItsFirstContact) {
  // The ball rests on the ground; its spin starts with the kick and ends at the next touch.
  skipToPlay();
  swipe({600, 100}, {600, 500});
  auto* spin = ball()->get<RotateAround>();
  EXPECT_TRUE(spin->spinning());
  rt.dispatchContact(*ball(), named("Stranger"));
  EXPECT_FALSE(spin->spinning());
}

// --- TargetMoving -----------------------------------------------------------------------------

TEST_F(Props, TargetMovingTurnsOnlyPastTheBounds) {
  sw::SceneObject& mover = named("Mover");
  auto& tm = *mover.get<TargetMoving>();
  // At speed 0 the frame leaves x where the row put it, so only the decision to turn is tested.
  tm.speed = 0.0f;
  struct Case {
    float x;
    bool goingNegative, after;
  };
  // The bound is strict: 3.2 does not turn, 3.3 does. Each side sets a fixed direction instead of
  // flipping it, so a mover still past 3.2 but already heading back, as in the row {3.3, true,
  // true}, is not turned outwards again.
  for (const Case c : {Case{3.2f, false, false}, Case{3.3f, false, true}, Case{-3.2f, true, true},
                       Case{-3.3f, true, false}, Case{0.0f, true, true}, Case{3.3f, true, true},
                       Case{-3.3f, false, false}}) {
    SCOPED_TRACE(c.x);
    mover.setPosition({c.x, 2.0f, 54.5f});
    tm.goOtherDirection = c.goingNegative;
    rt.frame(kDt);
    EXPECT_EQ(tm.goOtherDirection, c.after);
  }
}

TEST_F(Props, TargetMovingSweepsBetweenTheBounds) {
  sw::SceneObject& mover = named("Mover");
  float lo = 0, hi = 0;
  // One frame's travel at 2 units a second. The turn comes only after a bound has been passed, so
  // this is the furthest the mover may overshoot.
  const float step = 2.0f * kDt;
  for (int i = 0; i < 600; ++i) {
    rt.frame(kDt);
    const float x = mover.position().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    EXPECT_EQ(mover.position().y, 2.0f);
    EXPECT_EQ(mover.position().z, 54.5f);
  }
  EXPECT_GT(hi, 3.2f);
  EXPECT_LE(hi, 3.2f + step + 1e-4f);
  EXPECT_LT(lo, -3.2f);
  EXPECT_GE(lo, -3.2f - step - 1e-4f);
}

TEST_F(Props, TargetMovingHitSoundsWhateverTheSwitchAndSendsAddClockTime) {
  rt.prefs().setString(Constants::SOUND, "OFF");
  auto* source = named("Mover").get<sw::AudioSource>();
  // Starts below full, so that the 1.0 read later can only have been set by the hit.
  source->volume = 0.2f;
  clearTrace();
  const float x = named("Mover").position().x;
  rt.dispatchContact(named("Mover"), *ball());
  EXPECT_EQ(source->volume, 1.0f);
  EXPECT_EQ(played("Mover"), std::vector<std::string>{"sfx/target_hit"});
  const auto messages = records("message");
  // Fatal, because the lines below index the first message.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["name"], "AddClockTime");
  EXPECT_EQ(messages[0]["target"], "ModeController");
  EXPECT_EQ(messages[0]["argument"], "10");
  // It keeps moving after the hit.
  rt.frame(kDt);
  EXPECT_NE(named("Mover").position().x, x);
}

// The receiver is found by its tag: the object keeps its name here and still gets no message,
// while the hit sound plays as before.
TEST_F(Props, TargetMovingWithNoModeControllerTagSendsNothing) {
  named("ModeController").setTag("Untagged");
  clearTrace();
  rt.dispatchContact(named("Mover"), *ball());
  EXPECT_TRUE(records("message").empty());
  EXPECT_EQ(played("Mover").size(), 1u);
}

// --- PopupAnim --------------------------------------------------------------------------------

TEST_F(Props, PopupSlidesInAndOutAndIsGoneAfter44Seconds) {
  sw::ObjectRef popup;
  double born = -1;
  // The clone is made inside an update, and the times below are measured from that frame's clock.
  hook().onUpdate = [&] {
    if (born < 0) {
      popup = &rt.scene()->clone(*rt.scene()->findTemplate("GoalPopup"));
      born = now();
    }
  };
  rt.frame(kDt);
  hook().onUpdate = {};
  ASSERT_TRUE(popup);
  const sw::Vec3 start = rt.scene()->findTemplate("GoalPopup")->position();
  until(born + 1.0);
  EXPECT_LT(popup->position().x, start.x);
  EXPECT_GT(popup->position().x, 0.5f);
  until(born + 2.0);
  EXPECT_NEAR(popup->position().x, 0.5f, 1e-4f);
  EXPECT_EQ(popup->position().y, start.y);
  EXPECT_EQ(popup->position().z, start.z);
  // The popup rests at 0.5 from 2.0 to 2.2 s, slides out to -45 by 4.2 s and is destroyed at 4.4
  // s. Looking one step before a change and again at it pins the moment.
  until(born + 2.2 - kDt);
  EXPECT_NEAR(popup->position().x, 0.5f, 1e-4f);
  until(born + 4.2);
  EXPECT_NEAR(popup->position().x, -45.0f, 1e-4f);
  until(born + 4.4 - kDt);
  EXPECT_TRUE(popup);
  until(born + 4.4);
  EXPECT_FALSE(popup);
  rt.frame(kDt);
  EXPECT_EQ(count("GoalPopup"), 0);
}

TEST_F(Props, PopupClonedByAHitIsGoneAfter44Seconds) {
  rt.dispatchTrigger(*ball(), *rt.scene()->find("ModeController"));  // no outcome name: nothing
  EXPECT_EQ(count("MissPopup"), 0);
  // The volume's name selects the outcome, so it must be exactly "miss" for the miss popup to be
  // cloned.
  auto& volume = rt.scene()->create("miss");
  volume.add<sw::BoxCollider>().isTrigger = true;
  rt.dispatchTrigger(*ball(), volume);
  EXPECT_EQ(count("MissPopup"), 1);
  seconds(4.4 + kDt);
  rt.frame(kDt);
  EXPECT_EQ(count("MissPopup"), 0);
}

// --- SwingController --------------------------------------------------------------------------

TEST_F(Props, SwingControllerFliesSwing1InOneSecondLinearly) {
  sw::SceneObject& swinger = named("Swinger");
  // Enabled inside a frame, as a game step would.
  bool enabled = false;
  hook().onUpdate = [&] {
    // The hook stays set for the whole test, so the flag limits the enabling to the first frame.
    if (!enabled) swinger.get<SwingController>()->setEnabled(true);
    enabled = true;
  };
  rt.frame(kDt);
  EXPECT_TRUE(near(swinger.position(), {0.0f, 1.0f, 50.0f}, 1e-4f));
  seconds(0.25);
  EXPECT_TRUE(near(swinger.position(), {1.0f, 1.0f, 50.0f}, 1e-3f));
  seconds(0.25);
  EXPECT_TRUE(near(swinger.position(), {2.0f, 1.0f, 50.0f}, 1e-3f));
  seconds(0.5);
  EXPECT_TRUE(near(swinger.position(), {4.0f, 1.0f, 50.0f}, 1e-4f));
}

// As with SetDirection, the whole text must be a number or the earlier value stays: "3x" leaves
// 2.5. Negative numbers are stored as they are.
TEST_F(Props, SetSpeedStoresNumbersOnly) {
  auto& sc = *named("Swinger").get<SwingController>();
  struct Case {
    const char* text;
    float after;
  };
  for (const Case c : {Case{"2.5", 2.5f}, Case{"abc", 2.5f}, Case{"", 2.5f}, Case{"3x", 2.5f},
                       Case{"-1", -1.0f}, Case{"7", 7.0f}}) {
    SCOPED_TRACE(c.text);
    rt.sendMessage(named("Swinger"), "SetSpeed", c.text);
    EXPECT_EQ(sc.timeFac, c.after);
  }
}

}  // namespace
}  // namespace swtest

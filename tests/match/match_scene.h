#pragma once
// A real runtime with the headless modules (input, physics, tweens, silent audio) and a small
// match scene: the camera with GameController, its audio source and intro path follower;
// "BgMusic"; "ModeController" with a probe that answers "StartPlaying"; a ball template
// (sphere, rigid body, HowBouncy, disabled RotateAround, tag "Ball"); seven spawn points; the
// five target objects; popup templates; a ground. Tests add what else they need.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/constants.h"
#include "match/game_controller.h"
#include "match/rotate_around.h"
#include "match/shared_state.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/tween/path_follower.h"
#include "platform/tween/tweens.h"
#include "scoring/how_bouncy.h"
#include "scoring/popup_anim.h"

// Reads GameController's working state (it names this class a friend).
class GameControllerProbe {
 public:
  explicit GameControllerProbe(GameController& gc) : gc_(gc) {}
  sw::SceneObject* ball() const { return gc_.tempBall.get(); }
  bool canPlayNow() const { return gc_.canPlayNow; }
  bool timeToGo() const { return gc_.timeToGo; }
  bool flik() const { return gc_.flik; }
  int counter() const { return gc_.counter; }
  int swingType() const { return gc_.swingType; }
  float swingFactor() const { return gc_.swingFactor; }
  int tamObj() const { return gc_.tam_obj; }
  sw::Vec3 startPos() const { return gc_.startPos; }
  sw::Vec3 endPos() const { return gc_.endPos; }
  sw::Vec2 force() const { return gc_.force; }
  float nativeWidth() const { return gc_.native_width; }
  float nativeHeight() const { return gc_.native_height; }
  // Sets the swing of the ball in play, as a draw would have.
  void setSwing(int type, float factor) {
    gc_.swingType = type;
    gc_.swingFactor = factor;
  }

 private:
  GameController& gc_;
};

namespace swtest {

// A power of two, so frames add up to whole seconds exactly.
inline constexpr float kDt = 1.0f / 32.0f;
inline constexpr float kBallRadius = 0.11f;

// Answers "StartPlaying" on the "ModeController" object and counts the calls.
class StartPlayingProbe : public sw::BehaviourOf<StartPlayingProbe> {
 public:
  int calls = 0;
  double lastTime = -1;
  void StartPlaying(const std::string&) {
    ++calls;
    lastTime = time().timeSinceLevelLoad;
  }
  std::span<const sw::Method> methods() const override {
    static const sw::Method t[] = {SW_METHOD(StartPlayingProbe, StartPlaying)};
    return t;
  }
};

// Runs test code in the per-frame step, after the behaviours placed before it.
class FrameHook : public sw::BehaviourOf<FrameHook> {
 public:
  std::function<void()> onUpdate;
  void update() override {
    if (onUpdate) onUpdate();
  }
};

// Where the test scene puts things.
struct Layout {
  sw::Vec3 ballTemplate{0.0f, kBallRadius, 30.0f};
  // Seven spawn points on a line across the pitch; spawn 3 is turned 90 degrees about y.
  static sw::Vec3 spawn(int i) { return {-6.0f + 2.0f * float(i), kBallRadius, 28.0f + float(i)}; }
};

class MatchFixture : public ::testing::Test {
 protected:
  MatchFixture()
      : input(rt.addModule<sw::Input>()),
        physics(rt.addModule<sw::PhysicsWorld>(rt)),
        tweens(rt.addModule<sw::Tweens>(rt)),
        audio(rt.addModule<sw::Audio>(rt, std::make_unique<sw::SilentAudioBackend>())) {
    rt.log().setEcho(false);
    rt.trace().captureInMemory(true);
    rt.random().setSeed(7);
  }

  void SetUp() override {
    resetSharedState();
    Constants::CURRENT_MODE = "TargetMode";
    rt.prefs().setString(Constants::MUSIC, "ON");
    rt.prefs().setString(Constants::SOUND, "ON");
  }
  void TearDown() override { resetSharedState(); }

  // The base scene; `extra` adds objects after it (before it goes live), `prelude` before it.
  void buildBase(sw::Scene& s) {
    if (prelude) prelude(s);
    sw::SceneObject& ground = s.create("Ground");
    ground.setPosition({0.0f, -0.5f, 40.0f});
    ground.add<sw::BoxCollider>(sw::Vec3(200.0f, 1.0f, 200.0f));

    sw::SceneObject& music = s.create("BgMusic");
    music.add<sw::AudioSource>();

    sw::SceneObject& mode = s.create("ModeController");
    mode.setTag("ModeController");
    mode.add<StartPlayingProbe>();

    auto& golPopup = popupTemplate(s, "GoalPopup");
    auto& missPopup = popupTemplate(s, "MissPopup");
    auto& p100 = popupTemplate(s, "Popup100");
    auto& p500 = popupTemplate(s, "Popup500");
    auto& p1000 = popupTemplate(s, "Popup1000");
    auto& p10 = popupTemplate(s, "Popup10");

    sw::SceneObject& ball = s.createTemplate("Ball");
    ball.setTag("Ball");
    ball.setPosition(layout.ballTemplate);
    ball.add<sw::SphereCollider>(kBallRadius);
    auto& body = ball.add<sw::RigidBody>();
    body.mass = 5.0f;
    body.linearDrag = 0.1f;
    auto& hb = ball.add<HowBouncy>();
    hb.bounciness = 0.6f;
    hb.golpopup = &golPopup;
    hb.misspopup = &missPopup;
    hb.hundred_popup = &p100;
    hb.fhundred_popup = &p500;
    hb.tenhundred_popup = &p1000;
    hb.tenpopup = &p10;
    ball.add<RotateAround>().setEnabled(false);

    std::vector<sw::ObjectRef> spawns;
    for (int i = 0; i < 7; ++i) {
      sw::SceneObject& sp = s.create("Spawn" + std::to_string(i));
      sp.setPosition(Layout::spawn(i));
      if (i == 3) sp.setEulerAngles({0.0f, 90.0f, 0.0f});
      spawns.push_back(&sp);
    }

    auto target = [&](const char* name, sw::Vec3 at) -> sw::SceneObject& {
      sw::SceneObject& o = s.create(name);
      o.setPosition(at);
      return o;
    };
    sw::SceneObject& clok = target("Clock", {1.0f, 2.0f, 54.5f});
    sw::SceneObject& med = target("Medium", {-2.0f, 1.5f, 54.5f});
    sw::SceneObject& small = target("Small", {2.0f, 1.5f, 54.5f});
    sw::SceneObject& large = target("Large", {0.0f, 1.2f, 54.5f});
    sw::SceneObject& plus = target("Bonus", {3.0f, 2.0f, 54.5f});

    sw::SceneObject& cam = s.create("Main Camera");
    cam.setPosition({10.0f, 8.0f, 10.0f});
    cam.add<sw::AudioSource>();
    auto& follower = cam.add<sw::PathFollower>();
    follower.points = {{10.0f, 8.0f, 10.0f}, {-10.0f, 8.0f, 30.0f}, {0.0f, 3.0f, 25.0f}};
    follower.lookAt = {{0.0f, 0.0f, 54.5f}};
    follower.duration = 15.0f;
    auto& gc = cam.add<GameController>();
    gc.ball = &ball;
    gc.modeController = &mode;
    gc.clok = &clok;
    gc.med_target = &med;
    gc.small_target = &small;
    gc.target = &large;
    gc.plus_ten = &plus;
    gc.spawnPoints = spawns;
    gc.startCroudSound = clip("sfx/crowd", 60.0f);
    gc.shortWhistle = clip("sfx/whistle_short");
    gc.longWhistle = clip("sfx/whistle_long");
    gc.kick = clip("sfx/kick");
    for (int i = 0; i < 4; ++i) gc.timeGoTex[size_t(i)] = texture("countdown/" + std::to_string(i));
    gc.timeGoCurrTex = texture("countdown/ready");

    s.create("Hook").add<FrameHook>();
  }

  // Loads the scene and runs its first frame.
  void load(std::function<void(sw::Scene&)> extra = {}) {
    rt.registerScene("Match", [this, extra](sw::Scene& s) {
      buildBase(s);
      if (extra) extra(s);
    });
    rt.loadScene("Match");
    rt.frame(kDt);
  }

  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) rt.frame(dt);
  }
  // Runs whole frames until `s` more game seconds have passed.
  void seconds(double s) { frames(int(std::lround(s / double(kDt)))); }
  // Runs frames until the scene's clock reaches `t` (game seconds since load).
  void until(double t) {
    while (now() + 1e-9 < t) rt.frame(kDt);
  }
  double now() const { return rt.time().timeSinceLevelLoad; }

  // --- input: screen pixels, origin bottom-left ---------------------------------------------
  void press(float x, float y) { input.pushEvent({sw::InputEventType::TouchDown, 0, {x, y}, 0}); }
  void move(float x, float y) { input.pushEvent({sw::InputEventType::TouchMove, 0, {x, y}, 0}); }
  void release(float x, float y) { input.pushEvent({sw::InputEventType::TouchUp, 0, {x, y}, 0}); }
  // A tap: down in one frame, up in the next.
  void tap(float x, float y) {
    press(x, y);
    rt.frame(kDt);
    release(x, y);
    rt.frame(kDt);
  }
  // Down, one frame, move to the end, one frame, up, one frame.
  void swipe(sw::Vec2 from, sw::Vec2 to) {
    press(from.x, from.y);
    rt.frame(kDt);
    move(to.x, to.y);
    rt.frame(kDt);
    release(to.x, to.y);
    rt.frame(kDt);
  }
  // Skips the intro at once and runs the countdown to its end (kicks allowed).
  void skipToPlay() {
    tap(640.0f, 400.0f);
    until(now() + 5.5);
    ASSERT_TRUE(probe().canPlayNow());
  }

  // --- lookups ------------------------------------------------------------------------------
  sw::SceneObject& camera() { return *rt.scene()->find("Main Camera"); }
  GameController& gc() { return *camera().get<GameController>(); }
  GameControllerProbe probe() { return GameControllerProbe(gc()); }
  StartPlayingProbe& modeProbe() {
    return *rt.scene()->find("ModeController")->get<StartPlayingProbe>();
  }
  FrameHook& hook() { return *rt.scene()->find("Hook")->get<FrameHook>(); }
  sw::SceneObject* ball() { return probe().ball(); }
  sw::RigidBody& ballBody() { return *ball()->get<sw::RigidBody>(); }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& o : rt.scene()->objects())
      if (o->name() == name && o->isLive()) ++n;
    return n;
  }

  // --- trace --------------------------------------------------------------------------------
  std::vector<nlohmann::json> records(const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (const auto& r : rt.trace().records())
      if (r.value("kind", "") == kind) out.push_back(r);
    return out;
  }
  std::vector<std::string> debugLines() {
    std::vector<std::string> out;
    for (const auto& r : records("log"))
      if (!r.contains("level")) out.push_back(r.value("text", ""));
    return out;
  }
  void clearTrace() { rt.trace().clearRecords(); }

  // One play of an audio source, from the audio module's trace.
  struct Sound {
    std::string op;      // "play" (the source's clip) or "oneshot"
    std::string clip;    // clip name
    std::string source;  // name of the source's object
    bool muted = false;
  };
  std::vector<Sound> sounds() {
    std::vector<Sound> out;
    for (const auto& r : records("audio"))
      out.push_back({r.value("oneShot", false) ? "oneshot" : "play", r.value("clip", ""),
                     r.value("object", ""), r.value("muted", false)});
    return out;
  }
  // Names of the clips played (one-shot or play) on `source`, in order.
  std::vector<std::string> played(const std::string& source) {
    std::vector<std::string> out;
    for (const Sound& s : sounds())
      if (s.source == source) out.push_back(s.clip);
    return out;
  }

  // A named clip and texture that need no files.
  sw::AudioClipPtr clip(const std::string& name, float seconds = 1.0f) {
    auto c = std::make_shared<sw::AudioClip>();
    c->name = name;
    c->seconds = seconds;
    return c;
  }
  sw::TexturePtr texture(const std::string& name) {
    auto t = std::make_shared<sw::Texture>();
    t->name = name;
    t->width = t->height = 4;
    return t;
  }

  sw::SceneObject& popupTemplate(sw::Scene& s, const std::string& name) {
    sw::SceneObject& p = s.createTemplate(name);
    p.setPosition({45.0f, 3.0f, 40.0f});
    p.add<PopupAnim>();
    return p;
  }

  std::function<void(sw::Scene&)> prelude;
  sw::Runtime rt;
  sw::Input& input;
  sw::PhysicsWorld& physics;
  sw::Tweens& tweens;
  sw::Audio& audio;
  Layout layout;
};

// Components of two vectors agree within `tolerance`.
inline ::testing::AssertionResult near(sw::Vec3 a, sw::Vec3 b, float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), sw::Vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace swtest

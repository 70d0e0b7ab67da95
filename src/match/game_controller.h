#pragma once
// The behaviour on the match camera: the ball in play, the kick, the intro and countdown, the
// camera follow, the replay and the in-match HUD.
//
// Per-frame step, in this order: the score award, the back key, the development pointer, the
// touch handling, the camera follow. The opening routine's first step runs at creation.

#include <array>
#include <span>
#include <vector>

#include "match/shared_state.h"
#include "match/swing_label.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/core/scene_object.h"
#include "platform/gui/gui_skin.h"
#include "platform/gui/gui_style.h"

namespace sw {
class AudioSource;
class Gui;
class Input;
class Tweens;
}  // namespace sw

// Its class-level match state is GameControllerShared's (match/shared_state.h).
class GameController : public sw::BehaviourOf<GameController>, public GameControllerShared {
 public:
  // --- scene-editor fields (read-only to the code) -----------------------------------------
  // Style of the replay button.
  sw::GuiStyle contentStyle;
  // Style of the swing-strength label.
  sw::GuiStyle contentCenterStyle;
  // The swing's scale under its label: the track (the strongest swing) and its fill.
  sw::GuiStyle swingScaleTrack, swingScaleFill;
  // The strongest swing a ball can get, the track's full length.
  float swingScaleMax = 3.0f;
  // Its custom styles 10, 11 and 12 draw the three replay camera buttons.
  sw::GuiSkin guiSkin;
  // The ball template; every ball is a clone of it, and its rotation orients the kick. It
  // carries a rigid body, HowBouncy, a disabled RotateAround and the tag "Ball".
  sw::ObjectRef ball;
  // The object carrying ModeController; it receives "StartPlaying" at the end of the countdown.
  sw::ObjectRef modeController;
  // Not read by any operation.
  float forceMultiplier = 0.0f;
  // The clock object.
  sw::ObjectRef clok;
  // The medium target.
  sw::ObjectRef med_target;
  // The small target.
  sw::ObjectRef small_target;
  // The large target.
  sw::ObjectRef target;
  // The bonus object.
  sw::ObjectRef plus_ten;
  // Working value for placing the time-attack object; overwritten before every use.
  sw::Vec3 position{0.0f};
  // The four countdown images, shown in order.
  std::array<sw::TexturePtr, 4> timeGoTex{};
  // Countdown image shown now; set in the scene to the image shown before the countdown.
  sw::TexturePtr timeGoCurrTex;
  // Wind indicator for swing direction 0.
  sw::TexturePtr wind_left;
  // Wind indicator for swing direction 1.
  sw::TexturePtr wind_rite;
  // Image of the replay button.
  sw::TexturePtr replay_btn;
  // Small badge shown during a replay.
  sw::TexturePtr replay_small;
  // Large image of the replay camera-choice panel.
  sw::TexturePtr replay_large;
  // Its size sets the left camera button.
  sw::TexturePtr left_cam;
  // Its size sets the right camera button.
  sw::TexturePtr rite_cam;
  // Its size sets the top camera button.
  sw::TexturePtr top_cam;
  // Crowd sound played at match start.
  sw::AudioClipPtr startCroudSound;
  // Whistle of countdown steps 1 to 3.
  sw::AudioClipPtr shortWhistle;
  // Whistle of countdown step 4.
  sw::AudioClipPtr longWhistle;
  // Kick sound.
  sw::AudioClipPtr kick;
  // Not read by any operation.
  sw::GuiStyle labelStyle;
  // Not read by any operation.
  sw::ObjectRef bubblePopup;
  // The camera follows the kicked ball.
  bool boolcammove = false;
  // The spawn points, at least seven; of each, the position and rotation are read.
  std::vector<sw::ObjectRef> spawnPoints;

  // --- operations --------------------------------------------------------------------------
  // Replaces the ball in play with a new one at a random spawn point, with a fresh swing.
  void InstantiateBallRandomly();
  // The swipe's start by pointer (or the intro skip during the first 15 seconds).
  void OnTouchStart();
  // The swipe's end: kicks when the countdown has ended.
  void OnTouchEnd();
  // Cuts the intro short and starts the countdown one second later.
  void SkipIntro();
  // One countdown step; runs as the repeating invocation "ShowTimeGo".
  void ShowTimeGo();
  // Glides the camera to x = val, z = 45 in 2 seconds. Nothing calls it.
  void cammove(float val);
  // One sideways push of `forceFactor` newtons after `delayFactor` game seconds.
  sw::Routine AddSwingEffect(float delayFactor, int forceFactor);
  // A replay camera was chosen: 1 left, 2 top, 3 right. Starts the replay of the last kick.
  void chooseReplayCamera(int v);
  // Puts the ball in play where the last kick was taken and kicks it again as it was kicked,
  // while the camera watches from the chosen side.
  sw::Routine replay();

  // Operations callable by name.
  std::span<const sw::Method> methods() const override;

  void start() override;
  void update() override;
  // The HUD: replay button, camera-choice panel, replay badge, countdown, wind indicator.
  void onGui() override;

  // The ball in play has been kicked (or replayed) and is not yet replaced.
  bool ballKicked() const { return flik; }

 private:
  friend class GameControllerProbe;  // the match tests read the working state
  friend class GamePlayProbe;        // and so do the tests on the real "Game Play"

  sw::Routine openingRoutine();
  void doAction();
  // Clamps the swipe in place and kicks `kicked` with it: the log line (starting with
  // `logPrefix`), the force, the fourteen swing pushes and the spin. Shared by the kick and
  // the replay.
  void launch(sw::SceneObject& kicked, sw::Vec2& swipe, const char* logPrefix);
  void scoreAward();
  // Destroys the ball in play and spawns the next; the replay button may show.
  void replaceBall();
  void handleTouches();
  // A press: skips the intro in its first seconds, or records where a swipe starts at `at`.
  void touchBegan(sw::Vec3 at);
  // A screen point in the reference pixels every swipe is measured in.
  sw::Vec3 inReference(sw::Vec3 screenPoint) const;
  void followBall();
  // The bar under the swing's number, its length the strongest swing's.
  void swingScale(sw::Gui& gui, sw::Rect label);
  // Places and shows the one time-attack object of this ball.
  void placeTimeAttackObject();
  // A random placement in the target plane.
  sw::Vec3 randomTargetPlacement();

  sw::AudioSource* source_ = nullptr;  // the camera's own audio source
  sw::Input* input_ = nullptr;
  sw::Tweens* tweens_ = nullptr;
  sw::Gui* gui_ = nullptr;

  float native_width = 0.0f;
  float native_height = 0.0f;
  sw::ObjectRef tempBall;
  sw::Vec3 startPos{0.0f};
  sw::Vec3 endPos{0.0f};
  sw::Vec2 force{0.0f};
  bool canPlayNow = false;
  bool timeToGo = false;
  bool flik = false;
  int camview = 0;
  int tam_obj = 0;
  int counter = 0;
  int swingType = 0;
  float swingFactor = 0.0f;
  SwingLabel swingLabel_{0.0f};
};

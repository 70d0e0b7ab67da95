// The SDL backend: events become the game's input (pixels from the bottom-left, back key,
// letters), the app lifecycle pauses and resumes cleanly, and the offscreen clock is fixed.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/host/sdl_input_mapper.h"
#include "platform/input/input.h"
#include "render_fixture.h"

namespace {

using namespace swtest;
using sw::InputEventType;
using sw::Vec2;

// x and y are in SDL's window coordinates, with y counted from the top. A which of 0 stands for an
// ordinary mouse; SDL_TOUCH_MOUSEID would mark an event SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event key(SDL_Keycode k, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInputMapper, MousePositionsArePixelsFromTheBottomLeftOnDenseScreens) {
  sw::SdlInputMapper m;
  // Window size first, then drawable size: their ratio is the scale that map() applies to mouse
  // positions.
  m.setSizes({640, 400}, {1280, 800});  // two pixels per point
  auto down = m.map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, InputEventType::MouseDown);
  // x is 10 * 2 = 20; y is turned over before scaling, (400 - 0) * 2 = 800, so the window's top
  // row gives the largest y.
  EXPECT_EQ(down->position, Vec2(20, 800));
  auto up = m.map(mouseButton(SDL_MOUSEBUTTONUP, 640, 400));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, InputEventType::MouseUp);
  EXPECT_EQ(up->position, Vec2(1280, 0));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 300;
  auto moved = m.map(move);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->type, InputEventType::MouseMove);
  EXPECT_EQ(moved->position, Vec2(200, 200));
}

// SDL gives finger positions as fractions of the window from the top left, so unlike the mouse
// they are scaled by the drawable size directly.
TEST(SdlInputMapper, FingersComeFromTheirShareOfTheWindow) {
  sw::SdlInputMapper m;
  m.setSizes({640, 400}, {1280, 800});
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  // Any id but SDL_MOUSE_TOUCHID, which marks a touch made from the mouse and is dropped.
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  auto down = m.map(e);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, InputEventType::TouchDown);
  EXPECT_EQ(down->id, 3);
  // 0.25 * 1280 = 320 across, and (1 - 0.25) * 800 = 600 up from the bottom.
  EXPECT_EQ(down->position, Vec2(320, 600));
  e.type = SDL_FINGERMOTION;
  EXPECT_EQ(m.map(e)->type, InputEventType::TouchMove);
  e.type = SDL_FINGERUP;
  EXPECT_EQ(m.map(e)->type, InputEventType::TouchUp);
}

TEST(SdlInputMapper, KeysAreTheBackKeyAndLowerCaseLetters) {
  sw::SdlInputMapper m;
  struct Case {
    SDL_Keycode sym;
    int code;  // 0: not a game key
  };
  for (Case c : {Case{SDLK_ESCAPE, 27},
                 {SDLK_AC_BACK, 27},
                 {SDLK_r, 'r'},
                 {SDLK_a, 'a'},
                 {SDLK_z, 'z'},
                 {SDLK_F5, 0},
                 {SDLK_RETURN, 0},
                 {SDLK_1, 0}}) {
    auto e = m.map(key(c.sym));
    if (c.code == 0) {
      EXPECT_FALSE(e) << c.sym;
      continue;
    }
    // Must stop the test here, since e is dereferenced below.
    ASSERT_TRUE(e) << c.sym;
    EXPECT_EQ(e->type, InputEventType::Key);
    EXPECT_EQ(e->key, c.code);
  }
  EXPECT_FALSE(m.map(key(SDLK_r, 1))) << "a held key's repeats are not new presses";
}

TEST(SdlInputMapper, SyntheticCopiesAndOtherButtonsAreDropped) {
  sw::SdlInputMapper m;
  // SDL can report one touch as a mouse press too, and one mouse press as a touch. Dropping the
  // copy in both directions keeps a single press from reaching the game twice.
  EXPECT_FALSE(m.map(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(m.map(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)));
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_FALSE(m.map(f));
}

class SdlHost : public OffscreenTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first: the modules are added to its runtime. The pointers kept
    // here only refer to modules the runtime holds.
    OffscreenTest::SetUp();
    input = &runtime->addModule<sw::Input>();
    audio = &runtime->addModule<sw::Audio>(*runtime, std::make_unique<sw::SilentAudioBackend>());
    show([](sw::Scene& s) { addCamera(s); });
  }
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error. SDL copies the event, so a local one may be passed.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void pushApp(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    push(e);
  }
  sw::Input* input = nullptr;
  sw::Audio* audio = nullptr;
};

TEST_F(SdlHost, EventsReachTheInputModule) {
  push(key(SDLK_ESCAPE));
  push(mouseButton(SDL_MOUSEBUTTONDOWN, 40, 10));
  // pumpEvents() takes the queued events and returns false only once the game should quit; the
  // tests read the input state after a following frame().
  ASSERT_TRUE(backend->pumpEvents());
  frame();
  EXPECT_TRUE(input->keyDown(sw::kKeyBack));
  EXPECT_TRUE(input->mouseButtonDown(0));
  EXPECT_EQ(input->mousePosition(), sw::Vec3(40, kHeight - 10, 0));
}

TEST_F(SdlHost, TheBackgroundPausesAudioCancelsTouchesAndResumesCleanly) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 2;
  finger.tfinger.x = finger.tfinger.y = 0.5f;
  push(finger);
  ASSERT_TRUE(backend->pumpEvents());
  frame();
  // The finger must be down before the app leaves the front, or there would be no touch to cancel.
  ASSERT_EQ(input->touchCount(), 1);
  pushApp(SDL_APP_WILLENTERBACKGROUND);
  pushApp(SDL_APP_DIDENTERBACKGROUND);
  ASSERT_TRUE(backend->pumpEvents());
  EXPECT_TRUE(backend->suspended());
  EXPECT_TRUE(audio->paused());
  // A frame is run even while suspended, and only after it is the touch seen as cancelled.
  frame();
  EXPECT_EQ(input->touch(0).phase, sw::TouchPhase::Cancelled);
  pushApp(SDL_APP_WILLENTERFOREGROUND);
  // Coming back takes two events, pumped separately here to show that the first one alone does not
  // lift the suspension.
  ASSERT_TRUE(backend->pumpEvents());
  EXPECT_TRUE(backend->suspended()) << "no GL until the app is in front again";
  pushApp(SDL_APP_DIDENTERFOREGROUND);
  ASSERT_TRUE(backend->pumpEvents());
  EXPECT_FALSE(backend->suspended());
  EXPECT_FALSE(audio->paused());
}

TEST_F(SdlHost, MinimisingSuspendsUntilRestored) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  push(e);
  ASSERT_TRUE(backend->pumpEvents());
  EXPECT_TRUE(backend->suspended());
  EXPECT_TRUE(audio->paused());
  // Only the window event's kind changes; the type set above still holds for the second push.
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  push(e);
  ASSERT_TRUE(backend->pumpEvents());
  EXPECT_FALSE(backend->suspended());
  EXPECT_FALSE(audio->paused());
}

TEST_F(SdlHost, QuitEndsTheLoop) {
  pushApp(SDL_QUIT);
  EXPECT_FALSE(backend->pumpEvents());
}

TEST_F(SdlHost, OffscreenFramesTakeTheFixedTimeAndTheGivenSize) {
  EXPECT_DOUBLE_EQ(backend->frameSeconds(), 1.0 / 60.0);
  EXPECT_EQ(backend->drawableSize(), Vec2(kWidth, kHeight));
}

TEST_F(SdlHost, TheWindowIsTitledWithTheNameTheGameGives) {
  // Compares the text, as SDL hands back its own copy of the title.
  EXPECT_STREQ(SDL_GetWindowTitle(backend->window()), kAppName);
}

}  // namespace

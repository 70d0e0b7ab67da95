#pragma once
// SDL's event queue as the window and offscreen backends read it: input becomes the input
// module's events, and the app lifecycle suspends and resumes the game. In the background or
// minimised nothing is rendered, audio is paused and held touches are cancelled; leaving the
// foreground (background, minimised, focus lost) and coming back are reported to the game
// through Runtime::applicationPaused. Everything runs on the game thread.

#include <SDL.h>

#include "sdl_input_mapper.h"

namespace sw {

class Runtime;

class SdlEvents {
 public:
  void attach(Runtime& runtime, SDL_Window* window);
  // Handles every pending event; false when one asks to quit.
  bool pump();
  // Handles one event; false when it asks to quit.
  bool handle(const SDL_Event& e);
  bool suspended() const { return background_ || minimised_; }
  // True once after coming back from a suspension (the frame clock should restart).
  bool takeResumed();
  // Reads the window's sizes again (after a resize or a change of fullscreen).
  void updateSizes();

 private:
  void setBackground(bool on);
  void setMinimised(bool on);
  void setFocused(bool on);
  void suspendChanged(bool wasSuspended, const char* why);

  Runtime* runtime_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool background_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  bool resumed_ = false;
  SdlInputMapper mapper_;
};

}  // namespace sw

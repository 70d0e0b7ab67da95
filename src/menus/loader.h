#pragma once
// The loading indicator: twelve frames shown one after the other, one per displayed frame, in
// a small square near a corner or in the centre of the screen. It works in screen pixels,
// without the reference resolution the other screens use.

#include <array>
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"

class Loader : public sw::BehaviourOf<Loader> {
 public:
  // Where the square sits, stored as an integer.
  enum Alignment : std::int32_t {
    LeftTop = 0,
    LeftBottom = 1,
    RightTop = 2,
    RightBottom = 3,
    Center = 4,
  };

  // Placement; the scene may set another value.
  std::int32_t align = LeftBottom;
  // Frame size in screen pixels: the scene's, unless the screen size picks one at set-up.
  std::int32_t width = 0;
  std::int32_t height = 0;

  // One pass through the twelve frames, a frame per wait; ends by starting the next pass.
  sw::Routine shiftTexturs();
  // Starts a new pass of the frame cycle.
  void callAgain();

  // Set-up: loads the frames, sizes and places the square, starts the cycle.
  void start() override;
  // Draws the current frame.
  void onGui() override;

 private:
  friend class LoaderProbe;  // tests read the working state

  std::array<sw::TexturePtr, 12> loadingTex{};
  sw::Rect loadingRect{0.0f, 0.0f, 0.0f, 0.0f};
  sw::TexturePtr currentTex;
};

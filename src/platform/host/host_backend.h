#pragma once
// What the frame loop needs from a host backend: the SDL window, SDL offscreen, or headless.

#include <string>

#include "host_options.h"

namespace sw {

class Runtime;

class HostBackend {
 public:
  virtual ~HostBackend() = default;
  // Creates the window (or pbuffer) and the GL ES 3.0 context, titled `appName`; false, with
  // one error logged, when it cannot.
  virtual bool open(Runtime& runtime, const HostOptions& options, const std::string& appName) = 0;
  // Moves pending platform events into the input module and handles lifecycle events.
  // False when the user closed the window.
  virtual bool pumpEvents() = 0;
  // In the background or minimised: no frames are run or rendered.
  virtual bool suspended() const = 0;
  // Runs instead of a frame while suspended, so the loop does not spin.
  virtual void idle() = 0;
  // The frame's time: real seconds since the previous call in a window, otherwise the fixed
  // frame time.
  virtual double frameSeconds() = 0;
  // Shows the frame just rendered.
  virtual void present() = 0;
  // Saves the frame just rendered as a PNG file.
  virtual bool saveScreenshot(const std::string& path) = 0;
  // Drawable size in pixels.
  virtual Vec2 drawableSize() const = 0;
};

}  // namespace sw

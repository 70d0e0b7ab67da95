#pragma once
// What the frame loop needs from a host backend. Each backend owns its kind of run: how frames
// are timed, what the run's modules are, and the profile below; the engine asks, never names
// the kind.

#include <memory>
#include <string>

#include "host_options.h"

namespace sw {

class Runtime;

// How a kind of run sets up the runtime.
struct RunProfile {
  // A new match every time (seeded from the clock); otherwise runs repeat (seed 1).
  bool seedFromClock = false;
  // A trace on standard output when --trace names no file.
  bool traceByDefault = true;
  // Log lines on the console as well (headless, they are in the trace already).
  bool echoLog = false;
  // Wall seconds of loading ahead in an idle frame and in one a load waits for; zero: nothing
  // is loaded ahead and a load takes one frame, so frame counts do not depend on the machine.
  double idleLoadSeconds = 0.0;
  double waitingLoadSeconds = 0.0;
  // The frames are drawn; otherwise the looks' per-frame steps are left out
  // (Runtime::setDrawsFrames).
  bool drawsFrames = true;
};

class HostBackend {
 public:
  virtual ~HostBackend() = default;
  virtual RunProfile profile() const = 0;
  // Creates the window (or pbuffer) and the GL ES 3.0 context, titled `appName`; false, with
  // one error logged, when it cannot.
  virtual bool open(Runtime& runtime, const HostOptions& options, const std::string& appName) = 0;
  // Adds the platform modules of this kind of run, after open() and the preferences.
  virtual void addModules(Runtime& runtime, const HostOptions& options) = 0;
  // Moves pending platform events into the input module and handles lifecycle events.
  // False when the user closed the window.
  virtual bool pumpEvents() = 0;
  // In the background or minimised: no frames are run or rendered.
  virtual bool suspended() const = 0;
  // Runs instead of a frame while suspended, so a loop of its own does not spin.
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

// The backend of a kind of run.
std::unique_ptr<HostBackend> makeHostBackend(HostKind kind);

}  // namespace sw

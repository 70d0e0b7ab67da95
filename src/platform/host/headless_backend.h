#pragma once
// The headless host backend: no window, no GL context, nothing presented, no sound device.
// Frames take the fixed frame time, the screen is the size given on the command line, and
// screenshots are refused (there is nothing drawn to save; --offscreen draws without a display).

#include "host_backend.h"

namespace sw {

class HeadlessBackend : public HostBackend {
 public:
  RunProfile profile() const override { return {.drawsFrames = false}; }
  bool open(Runtime& runtime, const HostOptions& options, const std::string& appName) override;
  void addModules(Runtime& runtime, const HostOptions& options) override;
  bool pumpEvents() override { return true; }
  bool suspended() const override { return false; }
  void idle() override {}
  double frameSeconds() override { return dt_; }
  void present() override {}
  // Logs why there is nothing to save and returns false.
  bool saveScreenshot(const std::string& path) override;
  Vec2 drawableSize() const override { return size_; }

 private:
  Runtime* runtime_ = nullptr;
  double dt_ = 1.0 / 60.0;
  Vec2 size_{0.0f};
};

}  // namespace sw

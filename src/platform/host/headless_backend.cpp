#include "headless_backend.h"

#include "platform/core/runtime.h"

namespace sw {

bool HeadlessBackend::open(Runtime& runtime, const HostOptions& options, const std::string&) {
  runtime_ = &runtime;
  dt_ = options.dt;
  size_ = options.size;
  return true;
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
  if (runtime_)
    runtime_->log().error("A headless run draws nothing to save as " + path +
                          "; screenshots need --offscreen or a window");
  return false;
}

}  // namespace sw

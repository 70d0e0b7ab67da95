/*
 * Takes the frame time and screen size from the options in open, which must run before they are
 * read, and keeps the runtime for logging refused screenshots.
 */
#include "headless_backend.h"

#include "module_set.h"
#include "platform/core/runtime.h"

namespace sw {

bool HeadlessBackend::open(Runtime& runtime, const HostOptions& options, const std::string&) {
  runtime_ = &runtime;
  dt_ = options.dt;
  size_ = options.size;
  return true;
}

void HeadlessBackend::addModules(Runtime& runtime, const HostOptions& options) {
  addHeadlessModules(runtime, options.editor);
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
  // Null until open has run; the refusal then goes unlogged.
  if (runtime_)
    runtime_->log().error("A headless run draws nothing to save as " + path +
                          "; screenshots need --offscreen or a window");
  return false;
}

}  // namespace sw

#include "offscreen_backend.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "module_set.h"
#include "platform/core/runtime.h"
#include "platform/render/renderer.h"

namespace sw {

bool OffscreenBackend::open(Runtime& runtime, const HostOptions& options,
                            const std::string& appName) {
  runtime_ = &runtime;
  dt_ = options.dt;
  SdlGlSurface::Request request;
  request.title = appName;
  request.size = options.size;
  request.offscreen = true;
  // No multisampling unless asked: offscreen pictures stay exact for tests. Frames go as fast
  // as they render.
  request.samples = std::max(options.samples, 0);
  if (!surface_.open(request, runtime.log())) return false;
  events_.attach(runtime, surface_.window());
  return true;
}

void OffscreenBackend::addModules(Runtime& runtime, const HostOptions& options) {
  addGameModules(runtime, {.editor = options.editor, .drawsGui = true});
  addAdModule(runtime, false);
  runtime.addModule<Renderer>(runtime).setScreenKeepsPicture(surface_.keepsPicture());
}

void OffscreenBackend::present() {
  surface_.swap();
  // A pbuffer's swap waits for nothing: without this the driver queues frame after frame
  // (memory grows, a late frame stalls for seconds, frame times say nothing).
  glFinish();
}

bool OffscreenBackend::saveScreenshot(const std::string& path) {
  return surface_.saveScreenshot(path, runtime_->log());
}

}  // namespace sw

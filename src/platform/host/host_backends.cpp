/*
 * Maps the kind of run to a newly made backend that the caller owns.
 */
#include "headless_backend.h"
#include "offscreen_backend.h"
#include "window_backend.h"

namespace sw {

std::unique_ptr<HostBackend> makeHostBackend(HostKind kind) {
  switch (kind) {
    case HostKind::Headless:
      return std::make_unique<HeadlessBackend>();
    case HostKind::Offscreen:
      return std::make_unique<OffscreenBackend>();
    case HostKind::Window:
      break;
  }
  // Sits after the switch so that every path returns a backend.
  return std::make_unique<WindowBackend>();
}

}  // namespace sw

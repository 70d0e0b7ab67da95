#include "menus/loader.h"

#include <string>

#include "match/scene_contract.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"

namespace {

// Short enough that, at any frame rate below 200 per second, each displayed frame shows the
// next picture.
constexpr float kFrameWait = 0.005f;

}  // namespace

void Loader::start() {
  for (int i = 1; i <= names::kLoaderFrames; ++i)
    loadingTex[size_t(i - 1)] = resources().texture(names::kLoaderFramePrefix + std::to_string(i));

  const sw::Vec2 screen = runtime().screenSize();
  const int sw = int(screen.x), sh = int(screen.y);
  // Each test overrides the ones before it; a screen that passes none keeps the scene's size.
  if (sw == 480 || sh == 320) width = height = 40;
  if (sw == 1024 || sh == 600) width = height = 60;
  if (sw == 1280 || sh == 800) width = height = 80;

  const float w = float(width), h = float(height);
  switch (align) {
    case LeftTop:
      loadingRect = {10.0f, 10.0f, w, h};
      break;
    case LeftBottom:
      loadingRect = {10.0f, float(sh - height - 10), w, h};
      break;
    case RightTop:
      loadingRect = {float(sw - width - 10), 10.0f, w, h};
      break;
    case RightBottom:
      loadingRect = {float(sw - width - 10), float(sh - height - 10), w, h};
      break;
    case Center:
      loadingRect = {float((sw - width) / 2), float((sh - height) / 2), w, h};
      break;
    default:
      break;
  }
  startRoutine(shiftTexturs());
}

sw::Routine Loader::shiftTexturs() {
  for (size_t i = 0; i < loadingTex.size(); ++i) {
    currentTex = loadingTex[i];
    co_await sw::wait(kFrameWait);
  }
  callAgain();
}

void Loader::callAgain() {
  startRoutine(shiftTexturs());
}

void Loader::onGui() {
  auto* gui = runtime().findModule<sw::Gui>();
  if (!gui) return;
  gui->setDepth(0);
  gui->drawTexture(loadingRect, currentTex);
}

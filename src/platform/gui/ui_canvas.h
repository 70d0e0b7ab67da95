#pragma once
// Draws the retained user-interface elements of its object and of its active descendants, in
// hierarchy order (later on top), scaled from its reference size to the screen. It draws over
// the behaviours' immediate GUI (a low GUI depth) and under the platform's overlays.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/gui/gui.h"

namespace sw {

class UiElement;
class UiButton;

class UiCanvas : public BehaviourOf<UiCanvas> {
 public:
  // GUI depth of canvases: below every behaviour's default of 0, so on top of them.
  static constexpr int kDepth = -100;

  // The size the elements' rectangles are laid out in.
  Vec2 referenceSize = Gui::kReferenceSize;

  UiCanvas() { guiDepth = kDepth; }
  UiCanvas(const UiCanvas& o) : ComponentOf(o), referenceSize(o.referenceSize) {}

  void onGui() override;

 private:
  void collect(SceneObject& object, bool root);

  std::vector<UiElement*> elements_;
  std::vector<ObjectRef> clicked_;
};

}  // namespace sw

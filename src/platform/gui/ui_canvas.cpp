/*
 * On each GUI pass, gathers the elements below the canvas afresh, draws them in that order, then
 * runs the clicks of the buttons that reported one. Clicks are held as object references because
 * the raw element pointers may dangle once a click has run.
 */
#include "ui_canvas.h"

#include "gui.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "ui_button.h"
#include "ui_element.h"

namespace sw {

void UiCanvas::collect(SceneObject& o, bool root) {
  // An inactive object hides its whole subtree, as its children are not visited.
  if (!o.activeSelf()) return;
  // A canvas further down draws its own part.
  if (!root && o.get<UiCanvas>()) return;
  for (const auto& c : o.components())
    if (auto* e = dynamic_cast<UiElement*>(c.get())) elements_.push_back(e);
  for (SceneObject* child : o.children()) collect(*child, false);
}

void UiCanvas::onGui() {
  Gui* gui = runtime().findModule<Gui>();
  if (!gui || referenceSize.x <= 0 || referenceSize.y <= 0) return;
  gui->scaleToScreen(referenceSize);
  elements_.clear();
  clicked_.clear();
  collect(object(), true);
  const bool drawing = gui->pass() == GuiPass::Drawing;
  const std::int64_t frame = time().frameCount;
  for (UiElement* e : elements_) {
    if (e->draw(*gui)) clicked_.emplace_back(&e->object());
    // Other passes also call draw but must not count as being on screen.
    if (drawing) e->drawnFrame_ = frame;
  }
  // After drawing: a click may load a scene or destroy elements.
  for (const ObjectRef& ref : clicked_)
    if (SceneObject* o = ref.get())
      if (auto* b = o->get<UiButton>()) b->click();
}

}  // namespace sw

/*
 * Keeps the run-time listeners, carries out a click and draws the button through the immediate
 * GUI, whose result tells the canvas whether it was clicked.
 */
#include "ui_button.h"

#include "platform/core/runtime.h"

namespace sw {

void UiButton::addListener(const void* owner, std::function<void()> listener) {
  listeners_.push_back({owner, std::move(listener)});
}

// Takes effect from the next click: one already running works through its own copy.
void UiButton::removeListeners(const void* owner) {
  std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

void UiButton::click() {
  // Copies: a call may load a scene, destroy this button or change its listeners.
  const std::vector<Call> calls = onClick;
  const std::vector<Listener> listeners = listeners_;
  Runtime& rt = runtime();
  for (const Call& c : calls) {
    SceneObject* target = c.target.get();
    // A reference that yields no object is skipped and the remaining calls still run.
    if (!target) continue;
    if (c.message.empty())
      target->setActive(c.active);
    else
      rt.sendMessage(*target, c.message);
  }
  for (const Listener& l : listeners) l.run();
}

bool UiButton::draw(Gui& gui) {
  return image ? gui.button(rect, image, &style) : gui.button(rect, text, &style);
}

}  // namespace sw

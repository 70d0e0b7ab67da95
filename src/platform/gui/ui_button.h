#pragma once
// A button of the retained user-interface layer. A click runs, in order, the scene's calls
// (messages to an object's behaviours, or activating an object) and then the listeners code
// added at run time (an advertising service counting clicks).

#include <functional>
#include <string>
#include <vector>

#include "gui.h"
#include "platform/core/scene_object.h"
#include "ui_element.h"

namespace sw {

class UiButton : public ComponentOf<UiButton, UiElement> {
 public:
  // What the scene wires to a click.
  struct Call {
    ObjectRef target;
    // Sent as a message to the target's behaviours; empty to set the target's active flag.
    std::string message;
    bool active = false;
  };
  static Call sendTo(SceneObject& target, std::string message) {
    return {&target, std::move(message)};
  }
  static Call setActive(SceneObject& target, bool active) { return {&target, {}, active}; }

  std::string text;
  // Drawn inside the button instead of the text, when set.
  TexturePtr image;
  GuiStyle style;
  std::vector<Call> onClick;

  // A clone keeps the scene's calls, not the listeners.
  UiButton() = default;
  UiButton(const UiButton& o)
      : ComponentOf(o), text(o.text), image(o.image), style(o.style), onClick(o.onClick) {}

  // Listeners run after the calls; `owner` names them for removal.
  void addListener(const void* owner, std::function<void()> listener);
  void removeListeners(const void* owner);
  // What a click does (also for code that presses the button).
  void click();

 protected:
  bool draw(Gui& gui) override;

 private:
  struct Listener {
    const void* owner;
    std::function<void()> run;
  };
  std::vector<Listener> listeners_;
};

}  // namespace sw

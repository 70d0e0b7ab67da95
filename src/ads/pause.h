#pragma once
// A pause panel: opening it stops game time, closing it lets time run, and leaving goes to the
// main menu; each makes a request for an interstitial (showWhenReady) that tests every frame,
// so it keeps testing while time stands still. The scene's controls call pausepanel, resume
// and mainmenu.

#include <span>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace ads {

class pause : public sw::BehaviourOf<pause> {
 public:
  // The pause panel, shown and hidden here.
  sw::ObjectRef pausep;

  // Initialises the interstitial service with the game id of the advertising settings, test
  // mode off.
  void start() override;
  void pausepanel();
  void resume();
  void mainmenu();

  std::span<const sw::Method> methods() const override {
    static const sw::Method table[] = {SW_METHOD(pause, pausepanel), SW_METHOD(pause, resume),
                                       SW_METHOD(pause, mainmenu)};
    return table;
  }
};

}  // namespace ads

/*
 * Fills a runtime with its platform modules, in the order the calls are written here. A headless
 * run gets the game modules and then advertising, with no sound device and no browser; other runs
 * call the same two functions with their own choices.
 */
#include "module_set.h"

#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/texture_loader.h"
#include "platform/tween/tweens.h"

namespace sw {

void addGameModules(Runtime& rt, ModuleChoices choices) {
  rt.addModule<Input>().setMouseActsAsTouch(!choices.editor);
  rt.addModule<PhysicsWorld>(rt);
  rt.addModule<Tweens>(rt);
  rt.addModule<Gui>(rt, choices.drawsGui);
  // Without a chosen backend the Audio module is still added, with a silent one.
  if (!choices.audio) choices.audio = std::make_unique<SilentAudioBackend>();
  rt.addModule<Audio>(rt, std::move(choices.audio));
  // The sizes are all the game reads; pixels are decoded only when a texture is uploaded.
  installTextureLoader(rt.resources(), &rt.log(), TexturePixels::SizeOnly);
}

Ads& addAdModule(Runtime& rt, bool opensBrowser) {
  Ads& ads = rt.addModule<Ads>(rt);
  if (!opensBrowser)
    ads.setBrowser([&rt](const std::string& address) {
      rt.log().debug("Browser: " + address);
      return true;
    });
  return ads;
}

void addHeadlessModules(Runtime& rt, bool editor) {
  addGameModules(rt, {.editor = editor});
  addAdModule(rt, false);
}

}  // namespace sw

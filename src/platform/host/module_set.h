#pragma once
// The platform modules of a run, added in the order they must run. Needs no GL: headless runs
// and test fixtures build their runtime from it; runs that draw add the renderer after it.

#include <memory>

#include "platform/audio/audio_backend.h"

namespace sw {

class Ads;
class Runtime;

struct ModuleChoices {
  // As the development editor starts: the mouse stays a mouse, with no touches.
  bool editor = false;
  // The GUI fills a draw list (a renderer will draw it).
  bool drawsGui = false;
  // Where sound goes; silent when empty.
  std::unique_ptr<AudioBackend> audio = nullptr;
};

// Input, physics, tweens, the GUI, audio, and textures loaded with only their size (the
// renderer decodes what it uploads): every module but advertising and the renderer.
void addGameModules(Runtime& runtime, ModuleChoices choices = {});
// The advertising services, after the game modules. Unless `opensBrowser`, a web address an
// advertisement opens is logged instead.
Ads& addAdModule(Runtime& runtime, bool opensBrowser);
// Everything a headless run has.
void addHeadlessModules(Runtime& runtime, bool editor = false);

}  // namespace sw

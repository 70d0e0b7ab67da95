#pragma once
// SDL_mixer, loaded when a sound device is first wanted rather than linked into the program:
// it brings some forty libraries of codecs and sound servers with it, which a run without a
// window (most runs: tests, bots, benchmarks) would load for nothing. Once loaded it stays
// loaded until the program ends.

#include <SDL_mixer.h>

#include <string>

namespace sw {

struct MixerLibrary {
  int(SDLCALL* Init)(int flags);
  void(SDLCALL* Quit)();
  int(SDLCALL* OpenAudio)(int frequency, Uint16 format, int channels, int chunksize);
  void(SDLCALL* CloseAudio)();
  int(SDLCALL* QuerySpec)(int* frequency, Uint16* format, int* channels);
  int(SDLCALL* AllocateChannels)(int channels);
  int(SDLCALL* ReserveChannels)(int channels);
  Mix_Chunk*(SDLCALL* LoadWAV_RW)(SDL_RWops* source, int freeSource);
  void(SDLCALL* FreeChunk)(Mix_Chunk* chunk);
  int(SDLCALL* PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int(SDLCALL* Volume)(int channel, int volume);
  int(SDLCALL* HaltChannel)(int channel);
  int(SDLCALL* Playing)(int channel);
  void(SDLCALL* Pause)(int channel);
  void(SDLCALL* Resume)(int channel);

  // The library with every function found, or null with `error` saying what is missing.
  static const MixerLibrary* load(std::string& error);
};

}  // namespace sw

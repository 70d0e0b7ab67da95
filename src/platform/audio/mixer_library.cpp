/*
 * Gives the mixer's functions as one table of pointers, shared by the whole program. In the
 * browser build the table is filled from functions linked in. Elsewhere the first call to load
 * opens the library and looks the functions up by name, and later calls return that first result,
 * success or failure. The caller gets a complete table, or null with a reason.
 */
#include "mixer_library.h"

#include <SDL_loadso.h>

namespace sw {

#ifdef __EMSCRIPTEN__
// The browser build links SDL_mixer in: a web page loads no libraries.
const MixerLibrary* MixerLibrary::load(std::string&) {
  // Filled by position, so the order must match the fields of MixerLibrary. Two of the same type,
  // such as Init and HaltChannel, could be swapped without a compile error.
  static const MixerLibrary mixer = {Mix_Init,
                                     Mix_Quit,
                                     Mix_OpenAudio,
                                     Mix_CloseAudio,
                                     Mix_QuerySpec,
                                     Mix_AllocateChannels,
                                     Mix_ReserveChannels,
                                     Mix_LoadWAV_RW,
                                     Mix_FreeChunk,
                                     Mix_PlayChannelTimed,
                                     Mix_Volume,
                                     Mix_HaltChannel,
                                     Mix_Playing,
                                     Mix_Pause,
                                     Mix_Resume};
  return &mixer;
}
#else
namespace {

#ifdef __ANDROID__
constexpr const char* kLibraryName = "libSDL2_mixer.so";
#else
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";
#endif

// `F` is taken from the field passed in, so the address is cast to that field's own type.
template <class F>
bool find(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
  static MixerLibrary mixer;
  static bool tried = false, found = false;
  static std::string problem;
  // A failed load is not tried again; `problem` keeps its text for later callers.
  if (!tried) {
    tried = true;
    void* library = SDL_LoadObject(kLibraryName);
    if (!library) {
      problem = SDL_GetError();
    } else {
      MixerLibrary& m = mixer;
      // && stops at the first name not found, so the SDL error read below is about that one.
      // Fields set before it stay filled, but the table is not returned.
      found = find(library, "Mix_Init", m.Init) && find(library, "Mix_Quit", m.Quit) &&
              find(library, "Mix_OpenAudio", m.OpenAudio) &&
              find(library, "Mix_CloseAudio", m.CloseAudio) &&
              find(library, "Mix_QuerySpec", m.QuerySpec) &&
              find(library, "Mix_AllocateChannels", m.AllocateChannels) &&
              find(library, "Mix_ReserveChannels", m.ReserveChannels) &&
              find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
              find(library, "Mix_FreeChunk", m.FreeChunk) &&
              find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
              find(library, "Mix_Volume", m.Volume) &&
              find(library, "Mix_HaltChannel", m.HaltChannel) &&
              find(library, "Mix_Playing", m.Playing) && find(library, "Mix_Pause", m.Pause) &&
              find(library, "Mix_Resume", m.Resume);
      // Never unloaded: chunks and the mixer's thread live until exit.
      if (!found) problem = SDL_GetError();
    }
  }
  if (!found) error = problem;
  return found ? &mixer : nullptr;
}
#endif

}  // namespace sw

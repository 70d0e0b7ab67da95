#pragma once
// The audio module: audio sources, their backend (SDL_mixer, or silent for headless runs and
// tests), the clip loader for the resource registry, and pausing for the app lifecycle.
//
// Clips load by resource name from <assets>/<name>.wav, or .ogg when there is no WAV, through
// SDL_RWops (so they read from an Android package too). Every play writes an "audio" trace
// record: clip, object, one-shot or not, muted or not, volume, loop.
// A silent clip "plays" for its length in run time, whatever the time scale, as sound does.

#include <memory>
#include <string>
#include <vector>

#include "audio_backend.h"
// The two backends a host picks from.
#include "mixer_audio_backend.h"
#include "platform/core/module.h"
#include "silent_audio_backend.h"

namespace sw {

class Runtime;
class AudioSource;

class Audio : public Module {
 public:
  // Opens the backend and installs the clip loader into the runtime's resources.
  Audio(Runtime& runtime, std::unique_ptr<AudioBackend> backend);
  ~Audio() override;

  // Everything holds still while paused (the app in the background); sources keep their state.
  void pauseAll(bool paused);
  bool paused() const { return paused_; }

  // Reads a clip by resource name (the resource registry's loader); null when there is none.
  AudioClipPtr loadClip(const std::string& name);

  // Scales every source's volume (0..1): ducks the game's sound under a full-screen
  // advertisement. 1 at start.
  void setDucking(float factor);
  float ducking() const { return ducking_; }

  AudioBackend& backend() { return *backend_; }
  // Sources registered now.
  int sourceCount() const;

  // Advances the backend's clock by the run time since the last frame; applies volume and
  // mute fields the game changed directly.
  void beginFrame() override;

 private:
  friend class AudioSource;
  void attach(AudioSource& source);
  void detach(AudioSource& source);
  void play(AudioSource& source);
  void playOneShot(AudioSource& source, const AudioClip& clip, float scale);
  void stop(AudioSource& source);
  bool isPlaying(const AudioSource& source) const;
  void applyVolume(AudioSource& source);
  void tracePlay(const AudioSource& source, const AudioClip& clip, bool oneShot);

  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;  // by slot; null where free
  std::vector<int> freeSlots_;
  bool paused_ = false;
  float ducking_ = 1.0f;
  double lastRunTime_ = 0;
};

}  // namespace sw

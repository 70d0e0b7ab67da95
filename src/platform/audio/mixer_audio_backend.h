#pragma once
// Sound through SDL_mixer: clips are decoded chunks; each audio source has one reserved
// channel for its own clip, and one-shots take free channels so they overlap. Music is a
// looping chunk like any other clip. When no sound device can be opened the backend warns
// once and behaves like the silent one.

#include <memory>
#include <unordered_set>
#include <vector>

#include "audio_backend.h"
#include "silent_audio_backend.h"

struct Mix_Chunk;

namespace sw {

struct MixerLibrary;

class MixerAudioBackend : public AudioBackend {
 public:
  // Free channels for one-shots at first; more are added when they are all busy.
  static constexpr int kOneShotChannels = 16;

  MixerAudioBackend();
  ~MixerAudioBackend() override;

  void open(Log& log) override;
  // True when a sound device is playing our output.
  bool deviceOpen() const { return open_; }

  AudioClipPtr loadClip(const std::vector<unsigned char>& bytes, const std::string& name,
                        const std::string& extension, Log& log) override;
  void sourceAdded(int slot) override;
  void sourceRemoved(int slot) override;
  void playClip(int slot, const AudioClip& clip, float volume, bool loop) override;
  void stopClip(int slot) override;
  bool clipPlaying(int slot) const override;
  void playOneShot(int slot, const AudioClip& clip, float volume, float scale) override;
  void stopOneShots(int slot) override;
  bool oneShotsPlaying(int slot) const override;
  void setVolume(int slot, float volume) override;
  void pauseAll(bool paused) override;
  void advance(double seconds) override;

 private:
  // Chunks alive while the device is; clips outliving the backend must not free them again.
  struct Chunks {
    std::unordered_set<Mix_Chunk*> live;
    bool open = true;
  };
  void allocate(int reserved, int total);

  SilentAudioBackend fallback_;
  std::shared_ptr<Chunks> chunks_ = std::make_shared<Chunks>();
  const MixerLibrary* mix_ = nullptr;  // loaded at open
  bool open_ = false;
  bool initialisedSdl_ = false;
  int reserved_ = 0;
  int total_ = 0;
  std::vector<int> oneShotOwner_;  // per channel: the slot of the one-shot on it, or -1
  std::vector<float> oneShotScale_;
};

}  // namespace sw

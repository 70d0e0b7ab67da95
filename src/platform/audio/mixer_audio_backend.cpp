/*
 * Plays clips on mixer channels split in two ranges: a channel below `reserved_` belongs to the
 * source slot of the same number, and those from there up to `total_` carry one-shots, with owner
 * and scale kept per channel. open must come first; if it fails at any step `open_` stays false
 * and the other calls go to the silent fallback. Clips point to decoded chunks, and a set shared
 * between clips and backend records which chunks are still to be freed.
 */
#include "mixer_audio_backend.h"

#include <SDL.h>

#include <algorithm>

#include "mixer_library.h"
#include "platform/core/log.h"

namespace sw {

// Rounds to the nearest step: 0.7 of 128 is 89.6 and gives 90.
static int mixVolume(float v) {
  return std::clamp(int(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

MixerAudioBackend::MixerAudioBackend() = default;

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  // Channels stop before their chunks are freed, as the mixer reads the samples while playing.
  // Clearing `open` makes clips released later leave their chunk alone.
  mix_->HaltChannel(-1);
  for (Mix_Chunk* c : chunks_->live) mix_->FreeChunk(c);
  chunks_->live.clear();
  chunks_->open = false;
  mix_->CloseAudio();
  mix_->Quit();
  if (initialisedSdl_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::open(Log& log) {
  std::string error;
  mix_ = MixerLibrary::load(error);
  if (!mix_) {
    log.warning("No sound: SDL_mixer cannot be loaded (" + error + "); the game runs silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.warning(std::string("No sound: the audio system did not start (") + SDL_GetError() +
                "); the game runs silent");
    return;
  }
  initialisedSdl_ = true;
  mix_->Init(MIX_INIT_OGG);
  // One channel: every clip is mono and nothing is panned, and SDL_mixer decodes each clip
  // whole into the device's layout, so stereo would only hold each sample twice (3.3 MB of the
  // 6.6 the clips take at 44.1 kHz). The sound system sends it to both speakers.
  if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
    log.warning(std::string("No sound: the sound device cannot be opened (") + SDL_GetError() +
                "); the game runs silent");
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialisedSdl_ = false;
    return;
  }
  open_ = true;
  allocate(32, 32 + kOneShotChannels);
}

void MixerAudioBackend::allocate(int reserved, int total) {
  // The mixer's own counts are kept, as it may grant fewer channels than asked.
  total_ = mix_->AllocateChannels(total);
  reserved_ = mix_->ReserveChannels(reserved);
  oneShotOwner_.resize(size_t(total_), -1);
  oneShotScale_.resize(size_t(total_), 1.0f);
}

AudioClipPtr MixerAudioBackend::loadClip(const std::vector<unsigned char>& bytes,
                                         const std::string& name, const std::string& extension,
                                         Log& log) {
  if (!open_) return fallback_.loadClip(bytes, name, extension, log);
  // The final 1 has the mixer free the stream. The chunk holds its own decoded samples, so `bytes`
  // need not outlive the call.
  Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!chunk) {
    log.warning("Audio clip '" + name + extension + "' cannot be decoded (" + SDL_GetError() +
                "); it stays silent. Save it as 16-bit PCM WAV or Ogg Vorbis");
    return nullptr;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  mix_->QuerySpec(&freq, &format, &channels);
  // The chunk is already in the device's format, so that format gives its length: at 44100 Hz, 16
  // bits and one channel a second is 88200 bytes, and 176400 bytes last 2 seconds.
  const double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->seconds = bytesPerSecond > 0 ? float(double(chunk->alen) / bytesPerSecond) : 0.0f;
  clip->backendData = chunk;
  chunks_->live.insert(chunk);
  // Captures the shared set and not `this`, as a clip can outlive the backend. erase succeeds once
  // per chunk, so a second release frees nothing.
  clip->release = [chunks = chunks_, mix = mix_](AudioClip& c) {
    auto* ch = static_cast<Mix_Chunk*>(c.backendData);
    if (ch && chunks->open && chunks->live.erase(ch)) mix->FreeChunk(ch);
    c.backendData = nullptr;
  };
  return clip;
}

void MixerAudioBackend::sourceAdded(int slot) {
  if (!open_) return fallback_.sourceAdded(slot);
  if (slot >= reserved_) {
    // Room for twice as many sources; the one-shot channels move up.
    const int reserved = std::max(slot + 1, reserved_ * 2);
    // With 32 reserved of 48, slot 32 gives 64 reserved of 80: the number of one-shot channels
    // does not shrink.
    allocate(reserved, reserved + std::max(kOneShotChannels, total_ - reserved_));
  }
}

void MixerAudioBackend::sourceRemoved(int slot) {
  if (!open_) return fallback_.sourceRemoved(slot);
  stopClip(slot);
  stopOneShots(slot);
}

void MixerAudioBackend::playClip(int slot, const AudioClip& clip, float volume, bool loop) {
  if (!open_) return fallback_.playClip(slot, clip, volume, loop);
  auto* chunk = static_cast<Mix_Chunk*>(clip.backendData);
  if (!chunk || slot >= reserved_) return;
  // Set before the start, so the clip does not begin at the channel's former volume.
  mix_->Volume(slot, mixVolume(volume));
  mix_->PlayChannelTimed(slot, chunk, loop ? -1 : 0, -1);
}

void MixerAudioBackend::stopClip(int slot) {
  if (!open_) return fallback_.stopClip(slot);
  if (slot < reserved_) mix_->HaltChannel(slot);
}

bool MixerAudioBackend::clipPlaying(int slot) const {
  if (!open_) return fallback_.clipPlaying(slot);
  return slot < reserved_ && mix_->Playing(slot) != 0;
}

void MixerAudioBackend::playOneShot(int slot, const AudioClip& clip, float volume, float scale) {
  if (!open_) return fallback_.playOneShot(slot, clip, volume, scale);
  auto* chunk = static_cast<Mix_Chunk*>(clip.backendData);
  if (!chunk) return;
  // Channel -1 asks for a free one outside the reserved range. Which one is known only once it
  // plays, so the volume is set afterwards.
  int ch = mix_->PlayChannelTimed(-1, chunk, 0, -1);
  // Grows eight at a time, 48 to 56 and so on; from 256 channels up the sound is dropped instead.
  if (ch < 0 && total_ < 256) {
    // Every free channel is busy: add some rather than drop the sound.
    allocate(reserved_, total_ + 8);
    ch = mix_->PlayChannelTimed(-1, chunk, 0, -1);
  }
  if (ch < 0) return;
  mix_->Volume(ch, mixVolume(volume * scale));
  oneShotOwner_[size_t(ch)] = slot;
  oneShotScale_[size_t(ch)] = scale;
}

void MixerAudioBackend::stopOneShots(int slot) {
  if (!open_) return fallback_.stopOneShots(slot);
  for (int ch = reserved_; ch < total_; ++ch)
    if (oneShotOwner_[size_t(ch)] == slot) {
      mix_->HaltChannel(ch);
      oneShotOwner_[size_t(ch)] = -1;
    }
}

bool MixerAudioBackend::oneShotsPlaying(int slot) const {
  if (!open_) return fallback_.oneShotsPlaying(slot);
  // A one-shot that ends by itself leaves its owner entry behind, so the channel must also be
  // playing to count.
  for (int ch = reserved_; ch < total_; ++ch)
    if (oneShotOwner_[size_t(ch)] == slot && mix_->Playing(ch)) return true;
  return false;
}

void MixerAudioBackend::setVolume(int slot, float volume) {
  if (!open_) return fallback_.setVolume(slot, volume);
  if (slot < reserved_) mix_->Volume(slot, mixVolume(volume));
  for (int ch = reserved_; ch < total_; ++ch)
    if (oneShotOwner_[size_t(ch)] == slot && mix_->Playing(ch))
      mix_->Volume(ch, mixVolume(volume * oneShotScale_[size_t(ch)]));
}

void MixerAudioBackend::pauseAll(bool paused) {
  if (!open_) return fallback_.pauseAll(paused);
  if (paused)
    mix_->Pause(-1);
  else
    mix_->Resume(-1);
}

void MixerAudioBackend::advance(double seconds) {
  // An open device keeps its own time; the silent backend has to be told.
  if (!open_) fallback_.advance(seconds);
}

}  // namespace sw

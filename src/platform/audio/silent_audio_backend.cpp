/*
 * Keeps the books of playback without making a sound: a clip is reduced to its length, and playing
 * it means storing the clock value at which it would end. Sources are addressed by slot, an index
 * into the voice list, while one-shots sit in a list of their own so that several can overlap on
 * one slot. The playing queries compare stored ends with a clock that only advance() moves, so
 * nothing finishes between two calls of it.
 */
#include "silent_audio_backend.h"

#include <SDL.h>

#include <algorithm>

#include "ogg_vorbis_length.h"
#include "platform/core/log.h"

namespace sw {

double SilentAudioBackend::measure(const std::vector<unsigned char>& bytes,
                                   const std::string& extension) {
  if (extension == ".ogg") return oggVorbisSeconds(bytes.data(), bytes.size());
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!file) return -1;
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close the stream whether or not the load succeeds, so neither path closes it
  // here.
  if (!SDL_LoadWAV_RW(file, 1, &format, &buffer, &length)) return -1;
  // 44100 Hz, 2 channels and 16 bits give 176400 bytes a second, so 352800 bytes of samples last 2
  // seconds.
  const double bytesPerSecond =
      double(format.freq) * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
  SDL_FreeWAV(buffer);
  return bytesPerSecond > 0 ? double(length) / bytesPerSecond : -1;
}

AudioClipPtr SilentAudioBackend::loadClip(const std::vector<unsigned char>& bytes,
                                          const std::string& name, const std::string& extension,
                                          Log& log) {
  const double seconds = measure(bytes, extension);
  if (seconds < 0) {
    log.warning("Audio clip '" + name + extension + "' cannot be read (" + SDL_GetError() +
                "); it stays silent. Save it as 16-bit PCM WAV or Ogg Vorbis");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->seconds = float(seconds);
  return clip;
}

// A slot used before gets a fresh voice, so the new source inherits neither a running clip nor a
// volume.
void SilentAudioBackend::sourceAdded(int slot) {
  if (size_t(slot) >= voices_.size()) voices_.resize(size_t(slot) + 1);
  voices_[size_t(slot)] = Voice{};
}

void SilentAudioBackend::setVolume(int slot, float volume) {
  if (size_t(slot) < voices_.size()) voices_[size_t(slot)].volume = volume;
}

float SilentAudioBackend::volume(int slot) const {
  return size_t(slot) < voices_.size() ? voices_[size_t(slot)].volume : 0.0f;
}

void SilentAudioBackend::sourceRemoved(int slot) {
  stopClip(slot);
  stopOneShots(slot);
}

void SilentAudioBackend::playClip(int slot, const AudioClip& clip, float, bool loop) {
  if (size_t(slot) >= voices_.size()) return;
  voices_[size_t(slot)] = Voice{true, loop, clock_ + double(clip.seconds)};
}

void SilentAudioBackend::stopClip(int slot) {
  if (size_t(slot) < voices_.size()) voices_[size_t(slot)].on = false;
}

// The flag stays on after a clip runs out; the clock decides. A 2.5 s clip started at 10 plays
// until the clock reaches 12.5, and a looping one until stopClip().
bool SilentAudioBackend::clipPlaying(int slot) const {
  if (size_t(slot) >= voices_.size()) return false;
  const Voice& v = voices_[size_t(slot)];
  return v.on && (v.loop || clock_ < v.end);
}

void SilentAudioBackend::playOneShot(int slot, const AudioClip& clip, float, float) {
  oneShots_.push_back({slot, clock_ + double(clip.seconds)});
}

void SilentAudioBackend::stopOneShots(int slot) {
  std::erase_if(oneShots_, [&](const OneShot& o) { return o.slot == slot; });
}

bool SilentAudioBackend::oneShotsPlaying(int slot) const {
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& o) { return o.slot == slot && clock_ < o.end; });
}

void SilentAudioBackend::advance(double seconds) {
  clock_ += seconds;
  // Uses the same boundary as oneShotsPlaying(), so dropping ended entries changes no answer and
  // only keeps the list short.
  std::erase_if(oneShots_, [&](const OneShot& o) { return clock_ >= o.end; });
}

}  // namespace sw

/*
 * Passes a source's calls to the audio module while it is registered there; without a module
 * `audio_` stays null and they do nothing.
 */
#include "audio_source.h"

#include "audio.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace sw {

AudioSource::~AudioSource() {
  if (audio_) audio_->detach(*this);
}

void AudioSource::attached() {
  if (Audio* audio = runtime().findModule<Audio>()) audio->attach(*this);
  // Comes after the registration, as play() needs the slot it gives.
  if (playOnAwake && object().activeInHierarchy()) play();
}

void AudioSource::detached() {
  if (audio_) audio_->detach(*this);
}

// Going inactive stops the clip and the one-shots. Coming back starts the clip from its beginning
// if `playOnAwake` is set; nothing resumes where it was.
void AudioSource::activeChanged(bool active) {
  if (!audio_) return;
  if (!active)
    audio_->stop(*this);
  else if (playOnAwake)
    play();
}

void AudioSource::play() {
  if (audio_) audio_->play(*this);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (audio_ && oneShot) audio_->playOneShot(*this, *oneShot, volumeScale);
}

void AudioSource::stop() {
  if (audio_) audio_->stop(*this);
}

bool AudioSource::isPlaying() const {
  return audio_ && audio_->isPlaying(*this);
}

void AudioSource::setMute(bool muted) {
  mute = muted;
  if (audio_) audio_->applyVolume(*this);
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (audio_) audio_->applyVolume(*this);
}

}  // namespace sw

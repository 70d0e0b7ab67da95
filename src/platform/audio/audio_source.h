#pragma once
// A sound emitter on a scene object: its own clip (play, stop, loop) and one-shots played on
// top of it. The fields are scene settings; code may change them at any time and the sound
// follows from the next frame (setMute / setVolume apply at once).

#include "platform/core/component.h"
#include "platform/core/resources.h"

namespace sw {

class Audio;

// An audio source's scene settings, copied whole to a clone.
struct AudioSourceSettings {
  // The clip play() plays.
  AudioClipPtr clip;
  // Everything the source plays is silent while set; it still counts as playing.
  bool mute = false;
  // 0..1, for the clip and the one-shots.
  float volume = 1.0f;
  bool loop = false;
  // Plays `clip` when the object joins the running scene or becomes active.
  bool playOnAwake = true;

  bool operator==(const AudioSourceSettings&) const = default;
};

class AudioSource : public ComponentOf<AudioSource>, public AudioSourceSettings {
 public:
  // Plays on awake, volume 1, not muted, not looping, no clip.
  AudioSource() = default;
  // A clone has the same settings and plays nothing yet.
  AudioSource(const AudioSource& o) : ComponentOf<AudioSource>(o), AudioSourceSettings(o) {}
  // Leaves the audio module if still registered.
  ~AudioSource() override;

  // Plays `clip` from its start, replacing what the clip voice played. An inactive object or
  // an empty clip plays nothing.
  void play();
  // Plays a clip once on top of whatever plays (overlapping), at volume times `volumeScale`.
  void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  // Stops the clip and the one-shots.
  void stop();
  // The clip or a one-shot is still playing.
  bool isPlaying() const;
  void setMute(bool muted);
  void setVolume(float v);

 protected:
  void attached() override;
  void detached() override;
  void activeChanged(bool active) override;

 private:
  friend class Audio;
  Audio* audio_ = nullptr;
  int slot_ = -1;
  float applied_ = 1.0f;  // the volume the backend has, 0 while muted
};

}  // namespace sw

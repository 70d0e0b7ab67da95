#pragma once
// What the audio module needs from a sound system: decoded clips, and per audio source one
// voice for its own clip plus any number of overlapping one-shots. Sources are numbered slots
// handed out by the module.

#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace sw {

class Log;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Called once by the module before anything else.
  virtual void open(Log& log) = 0;
  // Decodes a clip from the bytes of its file; null, with one warning, when the data cannot be
  // read. `extension` is ".wav" or ".ogg".
  virtual AudioClipPtr loadClip(const std::vector<unsigned char>& bytes, const std::string& name,
                                const std::string& extension, Log& log) = 0;

  virtual void sourceAdded(int slot) = 0;
  // Stops what the source plays.
  virtual void sourceRemoved(int slot) = 0;
  // The source's own clip, replacing what it played before; `volume` 0..1.
  virtual void playClip(int slot, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stopClip(int slot) = 0;
  virtual bool clipPlaying(int slot) const = 0;
  // A clip on top of whatever the source plays, at `volume` times `scale`.
  virtual void playOneShot(int slot, const AudioClip& clip, float volume, float scale) = 0;
  virtual void stopOneShots(int slot) = 0;
  virtual bool oneShotsPlaying(int slot) const = 0;
  // The source's volume changed (0 while muted); what it plays follows.
  virtual void setVolume(int slot, float volume) = 0;

  // Everything holds still while paused (app in the background).
  virtual void pauseAll(bool paused) = 0;
  // Run time passed since the last call (not while paused).
  virtual void advance(double seconds) = 0;
};

}  // namespace sw

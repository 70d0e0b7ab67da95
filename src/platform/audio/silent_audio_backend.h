#pragma once
// No sound device: a clip "plays" for its length in run time, so that is-playing answers and
// overlapping one-shots behave as they would with sound. Clips are only measured (WAV header
// through SDL, OGG from its pages without SDL: a run without sound need not load it), never kept
// decoded.

#include <vector>

#include "audio_backend.h"

namespace sw {

class SilentAudioBackend : public AudioBackend {
 public:
  void open(Log&) override {}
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
  // The volume a source's voice has now (what a speaker would play it at).
  float volume(int slot) const;
  void pauseAll(bool) override {}
  void advance(double seconds) override;

  // Seconds of audio in a WAV or OGG file; negative when the data is not a readable clip.
  static double measure(const std::vector<unsigned char>& bytes, const std::string& extension);

 private:
  struct Voice {
    bool on = false;
    bool loop = false;
    double end = 0;
    float volume = 1.0f;
  };
  struct OneShot {
    int slot;
    double end;
  };
  std::vector<Voice> voices_;
  std::vector<OneShot> oneShots_;
  double clock_ = 0;
};

}  // namespace sw

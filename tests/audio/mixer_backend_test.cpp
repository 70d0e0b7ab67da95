// The SDL_mixer backend on SDL's dummy sound driver, and its silent fall-back when no device
// opens. Only states are checked, never durations: the dummy driver runs in real time.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/audio/mixer_audio_backend.h"

namespace {

using sw::AudioSource;

// Plays generated WAV files through the backend and asks the AudioSource, and in two tests the
// backend too, what is playing. DriverScope comes first in each test because SDL takes the
// driver's name from the environment when audio opens. Its destructor sets "dummy", not the value
// found before. The AudioWorld is declared later and so is torn down before the variable changes.
// A raw backend pointer, where needed, is taken before the unique_ptr is moved into the world.
struct DriverScope {
  explicit DriverScope(const char* driver) { SDL_setenv("SDL_AUDIODRIVER", driver, 1); }
  ~DriverScope() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST(MixerBackend, PlaysClipsAndOneShotsOnTheDevice) {
  DriverScope driver("dummy");
  auto backend = std::make_unique<sw::MixerAudioBackend>();
  sw::MixerAudioBackend* mixer = backend.get();
  AudioWorld w(std::move(backend), [](AssetFolder& a) { writeWav(a.root / "sfx/kick.wav", 2.0); });
  ASSERT_TRUE(mixer->deviceOpen());
  AudioSource* src = nullptr;
  w.load([&](sw::Scene& s) {
    src = &s.create("Camera").add<AudioSource>();
    src->playOnAwake = false;
  });
  const auto kick = w.runtime.resources().clip("sfx/kick");
  ASSERT_NE(kick, nullptr);
  // The chunk's size is worked out below: 2.0 s * 44100 samples * 2 bytes = 176400 bytes, while a
  // copy for each of two speakers would make 352800. The margin of 64 bytes is 32 samples.
  EXPECT_NE(kick->backendData, nullptr);
  EXPECT_NEAR(kick->seconds, 2.0, 0.01);  // converted to the device's format, same length
  // Decoded whole, each mono sample held once (16 bits at 44.1 kHz), not once a speaker.
  EXPECT_NEAR(double(static_cast<const Mix_Chunk*>(kick->backendData)->alen), 2.0 * 44100 * 2,
              64.0);

  src->clip = kick;
  src->play();
  EXPECT_TRUE(mixer->clipPlaying(0));
  EXPECT_TRUE(src->isPlaying());
  src->playOneShot(kick);
  src->playOneShot(kick);
  EXPECT_TRUE(mixer->oneShotsPlaying(0));
  src->setMute(true);
  EXPECT_TRUE(src->isPlaying());
  w.audio->pauseAll(true);
  EXPECT_TRUE(src->isPlaying());  // paused still counts as playing
  w.audio->pauseAll(false);
  // The two-second sounds have barely begun, so a false answer here has to come from stop(), which
  // must end the one-shots as well as the clip.
  src->stop();
  EXPECT_FALSE(src->isPlaying());
}

// SDL_mixer starts with 8 mixing channels, so forty sources can sound together only if the backend
// asks for more.
TEST(MixerBackend, ManySourcesEachKeepTheirOwnChannel) {
  DriverScope driver("dummy");
  auto backend = std::make_unique<sw::MixerAudioBackend>();
  AudioWorld w(std::move(backend), [](AssetFolder& a) { writeWav(a.root / "loop.wav", 2.0); });
  std::vector<AudioSource*> sources;
  w.load([&](sw::Scene& s) {
    for (int i = 0; i < 40; ++i) {
      auto& src = s.create("src" + std::to_string(i)).add<AudioSource>();
      src.clip = s.runtime().resources().clip("loop");
      // Looping keeps a source from running out by itself while the states are checked.
      src.loop = true;
      sources.push_back(&src);
    }
  });
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  // Stopping the last source and asking its neighbour shows that stop() reaches one channel and no
  // other.
  sources[39]->stop();
  EXPECT_TRUE(sources[38]->isPlaying());
  EXPECT_FALSE(sources[39]->isPlaying());
}

TEST(MixerBackend, NoDeviceMeansSilentPlayWithOneWarning) {
  DriverScope driver("no-such-driver");
  auto backend = std::make_unique<sw::MixerAudioBackend>();
  sw::MixerAudioBackend* mixer = backend.get();
  AudioWorld w(std::move(backend), [](AssetFolder& a) { writeWav(a.root / "sfx/kick.wav", 0.5); });
  EXPECT_FALSE(mixer->deviceOpen());
  EXPECT_EQ(w.warnings(), 1);
  AudioSource* src = nullptr;
  w.load([&](sw::Scene& s) { src = &s.create("Camera").add<AudioSource>(); });
  const auto kick = w.runtime.resources().clip("sfx/kick");
  ASSERT_NE(kick, nullptr);
  EXPECT_NEAR(kick->seconds, 0.5, 1e-3);
  src->playOneShot(kick);
  EXPECT_TRUE(src->isPlaying());
  // No device can report the end of the sound, so these six steps have to carry it past its 0.5 s.
  w.steps(6);
  EXPECT_FALSE(src->isPlaying());
}

}  // namespace

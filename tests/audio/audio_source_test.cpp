// Audio sources over the silent backend: clip loading, how long clips play, one-shots,
// muting, activation, pausing and the trace.

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/scene.h"

namespace {

using sw::AudioSource;

std::unique_ptr<sw::AudioBackend> silent() {
  return std::make_unique<sw::SilentAudioBackend>();
}

// The lengths are picked against the 0.1 s default step: 0.5 s and 0.3 s end within a few frames,
// and 2 s outlasts most of the stepping below.
void standardClips(AssetFolder& a) {
  writeWav(a.root / "sfx/kick.wav", 0.5);
  writeWav(a.root / "sfx/short.wav", 0.3);
  writeWav(a.root / "music/crowd.wav", 2.0);
}

TEST(AudioClips, LoadByNameWithTheirLength) {
  AudioWorld w(silent(), [](AssetFolder& a) {
    standardClips(a);
    // The file exists but can't be decoded, which is a different failure from the missing clip
    // below.
    std::ofstream(a.root / "sfx/broken.ogg") << "not a vorbis stream";
  });
  sw::AudioClipPtr kick = w.runtime.resources().clip("sfx/kick");
  ASSERT_NE(kick, nullptr);
  EXPECT_EQ(kick->name, "sfx/kick");
  EXPECT_NEAR(kick->seconds, 0.5, 1e-3);
  EXPECT_EQ(w.runtime.resources().clip("sfx/kick"), kick);  // loaded once

  // Counts from here, so warnings logged during setup don't matter. Two requests for the same
  // missing clip may add only one warning, so the first miss has to be remembered.
  const int before = w.warnings();
  EXPECT_EQ(w.runtime.resources().clip("sfx/none"), nullptr);
  EXPECT_EQ(w.runtime.resources().clip("sfx/none"), nullptr);
  EXPECT_EQ(w.warnings() - before, 1);

  EXPECT_EQ(w.runtime.resources().clip("sfx/broken"), nullptr);
  bool said = false;
  // The log must name the file with its extension, not just the clip that was asked for.
  for (auto& r : w.records("log"))
    said |= r["text"].get<std::string>().find("sfx/broken.ogg") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST(AudioSources, AClipPlaysForItsLengthInRunTime) {
  AudioWorld w(silent(), standardClips);
  AudioSource* src = nullptr;
  w.load([&](sw::Scene& s) {
    src = &s.create("Camera").add<AudioSource>();
    src->playOnAwake = false;
  });
  src->clip = w.runtime.resources().clip("sfx/kick");
  EXPECT_FALSE(src->isPlaying());
  src->play();
  EXPECT_TRUE(src->isPlaying());
  // The time scale does not slow sound down.
  w.runtime.setTimeScale(0);
  // The checks sit at 0.4 s and 0.6 s, on either side of the 0.5 s end. A check at exactly 0.5 s
  // would depend on how the float steps add up.
  w.steps(4);  // 0.4 s
  EXPECT_TRUE(src->isPlaying());
  w.steps(2);
  EXPECT_FALSE(src->isPlaying());

  // Playing again starts from the beginning; stop ends it at once.
  src->play();
  w.steps(3);
  // Restarts at 0.3 s. After three more steps 0.6 s have passed since the first play, so the clip
  // can only still sound if it went back to the beginning.
  src->play();
  w.steps(3);
  EXPECT_TRUE(src->isPlaying());
  src->stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSources, OneShotsOverlapAndStopTogether) {
  AudioWorld w(silent(), standardClips);
  AudioSource* src = nullptr;
  w.load([&](sw::Scene& s) { src = &s.create("Menu").add<AudioSource>(); });
  const auto shortClip = w.runtime.resources().clip("sfx/short");
  src->playOneShot(shortClip);
  // The first shot runs from 0 to 0.3 s and the second from 0.2 to 0.5 s. The checks at 0.4 s and
  // 0.6 s therefore see one voice and then none; a second shot that replaced or was swallowed by
  // the first would break this.
  w.steps(2);
  src->playOneShot(shortClip);  // the first still sounds
  w.steps(2);                   // 0.4 s: the first is over, the second is not
  EXPECT_TRUE(src->isPlaying());
  w.steps(2);
  EXPECT_FALSE(src->isPlaying());

  src->clip = w.runtime.resources().clip("music/crowd");
  src->loop = true;
  src->play();
  src->playOneShot(shortClip);
  // Three seconds outlast both the 2 s clip and the one-shot, so only looping can keep the source
  // playing.
  w.steps(30);
  EXPECT_TRUE(src->isPlaying());  // the loop goes on
  src->stop();
  EXPECT_FALSE(src->isPlaying());

  const auto plays = w.records("audio");
  // One record per start, in call order: two one-shots, the looping play at index 2, and the
  // one-shot over it. Loop repeats and stops add none.
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(plays[0]["clip"], "sfx/short");
  EXPECT_EQ(plays[0]["object"], "Menu");
  EXPECT_TRUE(plays[0]["oneShot"].get<bool>());
  EXPECT_FALSE(plays[2]["oneShot"].get<bool>());
  EXPECT_TRUE(plays[2]["loop"].get<bool>());
}

TEST(AudioSources, MutedSourcesStillPlayAndTheTraceSaysSo) {
  AudioWorld w(silent(), standardClips);
  AudioSource* src = nullptr;
  w.load([&](sw::Scene& s) { src = &s.create("BgSound").add<AudioSource>(); });
  src->setMute(true);
  src->playOneShot(w.runtime.resources().clip("sfx/kick"));
  // Mute silences the output but doesn't hold back the playback, so the source still counts as
  // playing.
  EXPECT_TRUE(src->isPlaying());
  src->mute = false;  // a plain field change is picked up too
  w.step();
  src->playOneShot(w.runtime.resources().clip("sfx/kick"), 0.5f);
  const auto plays = w.records("audio");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_TRUE(plays[0]["muted"].get<bool>());
  EXPECT_FALSE(plays[1]["muted"].get<bool>());
  // A missing clip plays nothing and records nothing.
  src->playOneShot(nullptr);
  EXPECT_EQ(w.records("audio").size(), 2u);
}

TEST(AudioSources, PlayOnAwakeFollowsTheObjectsActiveState) {
  AudioWorld w(silent(), standardClips);
  AudioSource *music = nullptr, *hidden = nullptr;
  sw::SceneObject* hiddenObject = nullptr;
  sw::AudioClipPtr crowd;
  // The builder runs inside load, so the locals it captures by reference are filled in by the time
  // load returns.
  w.load([&](sw::Scene& s) {
    crowd = s.runtime().resources().clip("music/crowd");
    music = &s.create("BgSound").add<AudioSource>();
    music->clip = crowd;
    music->loop = true;
    hiddenObject = &s.create("Hidden");
    // Deactivated before the source is added, so the source never sees an active object during
    // loading.
    hiddenObject->setActive(false);
    hidden = &hiddenObject->add<AudioSource>();
    hidden->clip = crowd;
  });
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(hidden->isPlaying());
  hidden->play();  // an inactive object plays nothing
  EXPECT_FALSE(hidden->isPlaying());
  // No frame runs between the switch and the check, so activation has to start the clip at once,
  // and deactivation has to stop it just as promptly. The earlier play() on the inactive object
  // isn't what starts it; playOnAwake is left at its default, as it is for the music.
  hiddenObject->setActive(true);
  EXPECT_TRUE(hidden->isPlaying());
  hiddenObject->setActive(false);
  EXPECT_FALSE(hidden->isPlaying());
}

TEST(AudioSources, ClonesHaveTheSettingsAndTheirOwnVoice) {
  AudioWorld w(silent(), standardClips);
  sw::SceneObject* original = nullptr;
  w.load([&](sw::Scene& s) {
    original = &s.create("Popup");
    auto& src = original->add<AudioSource>();
    // With playOnAwake on, the clone could start by itself and hide whether the playing state was
    // copied.
    src.playOnAwake = false;
    src.volume = 0.25f;
    src.clip = s.runtime().resources().clip("sfx/kick");
  });
  // The original is already sounding when it is cloned, so the check on the clone shows that
  // settings are copied but playback is not. Stopping the original later must leave the clone's
  // voice alone.
  original->get<AudioSource>()->play();
  sw::SceneObject& copy = w.runtime.scene()->clone(*original);
  AudioSource* c = copy.get<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->volume, 0.25f);
  EXPECT_EQ(c->clip, original->get<AudioSource>()->clip);
  EXPECT_FALSE(c->isPlaying());
  c->play();
  original->get<AudioSource>()->stop();
  EXPECT_TRUE(c->isPlaying());
  EXPECT_EQ(w.audio->sourceCount(), 2);
  w.runtime.scene()->destroy(copy);
  // The source count is checked after a frame, which gives the destroyed object time to be
  // removed.
  w.step();
  EXPECT_EQ(w.audio->sourceCount(), 1);
}

TEST(AudioSources, PausedAudioHoldsStill) {
  AudioWorld w(silent(), standardClips);
  AudioSource* src = nullptr;
  w.load([&](sw::Scene& s) { src = &s.create("Camera").add<AudioSource>(); });
  src->playOneShot(w.runtime.resources().clip("sfx/short"));
  w.audio->pauseAll(true);
  // Two seconds pass under pause, far more than the 0.3 s clip. It must still be playing
  // afterwards and then end within the next 0.4 s, so paused time doesn't count towards its
  // length.
  w.steps(20);
  w.audio->pauseAll(false);
  EXPECT_TRUE(src->isPlaying());
  w.steps(4);
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSources, ASceneLoadStopsTheOldScenesSources) {
  AudioWorld w(silent(), standardClips);
  w.load([&](sw::Scene& s) {
    auto& src = s.create("BgSound").add<AudioSource>();
    src.clip = s.runtime().resources().clip("music/crowd");
    src.loop = true;
  });
  EXPECT_EQ(w.audio->sourceCount(), 1);
  // The registered scene calls whatever build holds at that moment, so swapping it makes the
  // reload produce a scene without sources. The looping clip would never end by itself, so only
  // the reload can bring the count to 0.
  w.build = [](sw::Scene& s) { s.create("Empty"); };
  w.runtime.reloadScene();
  w.step();
  EXPECT_EQ(w.audio->sourceCount(), 0);
}

TEST(AudioSources, ACloneHasEverySettingOfItsTemplate) {
  AudioSource original;
  original.mute = true;
  original.volume = 0.3f;
  original.loop = true;
  original.playOnAwake = false;
  const auto copy = original.clone();
  // Compares through the settings base class, so only the settings take part, not the playback
  // state. No runtime or scene is needed for that.
  const sw::AudioSourceSettings& settings = static_cast<const AudioSource&>(*copy);
  EXPECT_TRUE(settings == original);
  // The original must differ from the defaults; otherwise a clone that copied nothing would pass
  // the check above.
  EXPECT_FALSE(settings == sw::AudioSourceSettings{});
}

}  // namespace

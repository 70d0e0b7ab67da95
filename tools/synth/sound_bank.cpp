/*
 * Keeps one table of sounds and turns an entry of it into samples. The table is built on the first
 * call of specs(), and find() searches that same table, so a caller can look a sound up by name
 * and hand the result to render(). There the name alone picks the recipe, so a new sound needs
 * both a table row and a branch in render().
 */
#include "sound_bank.h"

#include "effects.h"
#include "music_loop.h"

namespace sw::synth {

std::string finalCountName(int secondsLeft) {
  return "sfx/final_count_" + std::to_string(secondsLeft);
}

const std::vector<SoundSpec>& SoundBank::specs() {
  // Loops at 22050 Hz keep the long files small; short effects get 44100 Hz for their highs.
  static const std::vector<SoundSpec> all = [] {
    std::vector<SoundSpec> v = {
        {"sfx/crowd", 22050, 8.0, true},         {"sfx/crowd_roar", 22050, 3.5, false},
        {"sfx/crowd_groan", 22050, 2.0, false},  {"sfx/whistle_short", 44100, 0.3, false},
        {"sfx/whistle_long", 44100, 1.0, false}, {"sfx/kick", 44100, 0.32, false},
        {"sfx/post", 44100, 1.4, false},         {"sfx/net", 44100, 0.7, false},
        {"sfx/target_hit", 44100, 0.9, false},   {"sfx/countdown_tick", 44100, 0.12, false},
        {"sfx/click", 44100, 0.08, false},       {"sfx/pause", 44100, 0.36, false},
        {"sfx/resume", 44100, 0.36, false},      {"sfx/game_over", 44100, 1.5, false},
        {"sfx/new_best", 44100, 1.6, false},     {"music/loop", 22050, MusicLoop::seconds(), true},
    };
    // The final countdown, one clip for each of its last twelve seconds.
    for (int k = 12; k >= 1; --k)
      v.push_back({finalCountName(k), 44100, k <= 3 ? 0.3 : 0.15, false});
    return v;
  }();
  return all;
}

// The pointer refers into the static table, which is const and so never reallocates; the caller
// must not free it.
const SoundSpec* SoundBank::find(const std::string& name) {
  for (const SoundSpec& s : specs())
    if (s.name == name) return &s;
  return nullptr;
}

// The rate goes to each recipe, but the length reaches just the crowd bed and the two whistles.
// For the other sounds, editing the seconds in the table does not change the samples rendered
// here.
std::vector<float> SoundBank::render(const SoundSpec& sound) {
  const int r = sound.rate;
  if (sound.name == "sfx/crowd") return crowdBed(r, sound.seconds);
  if (sound.name == "sfx/crowd_roar") return crowdRoar(r);
  if (sound.name == "sfx/crowd_groan") return crowdGroan(r);
  if (sound.name == "sfx/whistle_short") return refereeWhistle(r, sound.seconds, 1);
  if (sound.name == "sfx/whistle_long") return refereeWhistle(r, sound.seconds, 2);
  if (sound.name == "sfx/kick") return kickThump(r);
  if (sound.name == "sfx/post") return postClang(r);
  if (sound.name == "sfx/net") return netSwish(r);
  if (sound.name == "sfx/target_hit") return targetDing(r);
  if (sound.name == "sfx/countdown_tick") return countdownTick(r);
  if (sound.name == "sfx/click") return buttonClick(r);
  if (sound.name == "sfx/pause") return pauseChime(r);
  if (sound.name == "sfx/resume") return resumeChime(r);
  if (sound.name == "sfx/game_over") return gameOverJingle(r);
  if (sound.name == "sfx/new_best") return newBestFanfare(r);
  if (sound.name == "music/loop") return MusicLoop::render(r);
  // Whole names are compared, so "sfx/final_count_1" cannot match the clip for 12.
  for (int k = 1; k <= 12; ++k)
    if (sound.name == finalCountName(k)) return finalCount(r, k);
  return {};
}

}  // namespace sw::synth

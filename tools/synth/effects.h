#pragma once
// The game's sound effects, each a pure function of the sample rate (fixed seeds inside):
// the same build always writes the same samples.

#include <vector>

namespace sw::synth {

// Stadium crowd bed: filtered noise roar with a murmur of many voices that swells and falls;
// `seconds` long and seamless when played in a loop.
std::vector<float> crowdBed(int rate, double seconds);
// The crowd on a goal: the bed's roar and voices surging up over a second and a half, with
// cheering, then slowly settling.
std::vector<float> crowdRoar(int rate);
// The crowd on a miss: a low "ooh" of many voices sliding down in pitch and fading.
std::vector<float> crowdGroan(int rate);
// Referee's pea whistle: a tone near 3 kHz trilled by the pea, `seconds` long.
std::vector<float> refereeWhistle(int rate, double seconds, unsigned seed);
// Boot on ball: a low thump with a short leather slap.
std::vector<float> kickThump(int rate);
// Ball on the goal frame: an inharmonic metallic clang with a long ring.
std::vector<float> postClang(int rate);
// Ball in the net: a soft swish of falling band-passed noise with a little rattle.
std::vector<float> netSwish(int rate);
// Target struck: a bright bell-like ding.
std::vector<float> targetDing(int rate);
// One tick of a final countdown: a short high blip.
std::vector<float> countdownTick(int rate);
// A menu button: a soft, short wooden tap, lower and quieter than the countdown tick.
std::vector<float> buttonClick(int rate);
// The final countdown's clip for `secondsLeft` (12 down to 1): a blip one semitone higher for
// each second that goes, from A5 at 12 to G#6 at 1; the last three ring longer and brighter.
std::vector<float> finalCount(int rate, int secondsLeft);
// Match paused: two short notes falling a fifth.
std::vector<float> pauseChime(int rate);
// Match resumed: the same two notes rising.
std::vector<float> resumeChime(int rate);
// Game over: a falling arpeggio that settles on a long low note.
std::vector<float> gameOverJingle(int rate);
// A rising call with a held chord: a new best score.
std::vector<float> newBestFanfare(int rate);

}  // namespace sw::synth

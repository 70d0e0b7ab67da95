#pragma once
// Every sound the game ships: its resource name, sample rate, length and whether it loops,
// and the recipe that renders it.

#include <string>
#include <vector>

namespace sw::synth {

struct SoundSpec {
  std::string name;  // resource name, e.g. "sfx/crowd" (file <name>.wav)
  int rate;          // samples per second
  double seconds;    // intended length
  bool loops;        // played in a loop: its end must run on into its start
};

// Resource name of the final countdown's clip for `secondsLeft` (1 to 12).
std::string finalCountName(int secondsLeft);

class SoundBank {
 public:
  // All sounds, in a fixed order.
  static const std::vector<SoundSpec>& specs();
  // The sound named `name`, or null.
  static const SoundSpec* find(const std::string& name);
  // Renders one sound; deterministic. Empty for an unknown name.
  static std::vector<float> render(const SoundSpec& sound);
};

}  // namespace sw::synth

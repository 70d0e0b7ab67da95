// swerve_synth: writes the game's sounds as WAV files.
//   swerve_synth OUT_DIR          every sound, as OUT_DIR/<name>.wav
//   swerve_synth OUT_DIR NAME...  only the named ones
//   swerve_synth --list           the names, one a line

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sound_bank.h"
#include "wav_file.h"

using sw::synth::SoundBank;
using sw::synth::SoundSpec;
using sw::synth::WavFile;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: swerve_synth OUT_DIR [NAME...] | --list\n");
    return 2;
  }
  const std::string first = argv[1];
  // Tested before any name is looked up, so whatever follows --list is ignored.
  if (first == "--list") {
    for (const SoundSpec& s : SoundBank::specs()) std::printf("%s\n", s.name.c_str());
    return 0;
  }
  // Every name is resolved before anything is rendered, so a misspelt one ends the run with no
  // file written. These are pointers, not copies, so the specs must stay alive until the last
  // sound is saved. A name given twice is rendered twice.
  std::vector<const SoundSpec*> wanted;
  for (int i = 2; i < argc; ++i) {
    const SoundSpec* s = SoundBank::find(argv[i]);
    if (!s) {
      std::fprintf(stderr, "swerve_synth: no sound named '%s' (see --list)\n", argv[i]);
      return 2;
    }
    wanted.push_back(s);
  }
  if (wanted.empty())
    for (const SoundSpec& s : SoundBank::specs()) wanted.push_back(&s);

  for (const SoundSpec* s : wanted) {
    const std::filesystem::path path = std::filesystem::path(first) / (s->name + ".wav");
    std::error_code ec;
    // Made for each sound from its full path, so a name containing a slash gets its subfolder. A
    // folder that already exists is not an error.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      std::fprintf(stderr, "swerve_synth: cannot create '%s': %s\n", path.parent_path().c_str(),
                   ec.message().c_str());
      return 1;
    }
    WavFile wav;
    wav.rate = s->rate;
    wav.samples = SoundBank::render(*s);
    std::string error;
    // The first failure ends the run; sounds saved before it stay on disk.
    if (!wav.save(path.string(), &error)) {
      std::fprintf(stderr, "swerve_synth: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

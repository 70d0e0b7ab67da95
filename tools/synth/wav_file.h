#pragma once
// A mono 16-bit PCM WAV file: samples as floats in [-1, 1] and the bytes on disk.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sw::synth {

class WavFile {
 public:
  // Samples per second.
  int rate = 22050;
  // Mono samples, nominally in [-1, 1]; values outside are clamped when encoded.
  std::vector<float> samples;

  // The complete file: RIFF header, "fmt " chunk (PCM, mono, 16 bit) and "data" chunk.
  std::vector<std::uint8_t> encode() const;
  // Writes encode() to `path` through a temporary file and a rename, so an interrupted
  // build never leaves a truncated WAV that looks current. False with a reason on failure.
  bool save(const std::string& path, std::string* error = nullptr) const;
  // Reads a mono 16-bit PCM file; nullopt for anything else or for damaged data.
  static std::optional<WavFile> decode(const std::vector<std::uint8_t>& bytes);
  // Length in seconds.
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }

  // Float to 16-bit with clamping and rounding (never wraps around).
  static std::int16_t toPcm16(float s);
};

}  // namespace sw::synth

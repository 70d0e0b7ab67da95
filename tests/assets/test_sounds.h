#pragma once
// Reading WAV files and measuring sounds for the asset tests. The header is parsed here,
// field by field, independently of the synthesiser's own reader.

#include <cstdint>
#include <string>
#include <vector>

namespace swtest {

struct WavHeader {
  bool riff = false, wave = false, fmt = false, data = false;
  std::uint32_t riffSize = 0, fmtSize = 0;
  std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  std::uint32_t rate = 0, byteRate = 0, dataSize = 0;
  std::size_t fileSize = 0;
};

struct Sound {
  WavHeader header;
  std::vector<std::int16_t> pcm;
  std::vector<double> samples;  // pcm / 32768
  double seconds() const { return header.rate ? double(samples.size()) / header.rate : 0; }
};

// Path of a sound resource in the asset folder.
std::string assetPathWav(const std::string& name);
// Reads a canonical 16-bit PCM WAV; false when the file cannot be read at all.
bool loadWav(const std::string& path, Sound& out);
// Power in [loHz, hiHz) over the whole power spectrum, as a fraction of the total (0..1).
// Averages DFTs of 2048-sample Hann-windowed blocks that hop by `hop` samples.
double bandShare(const std::vector<double>& s, double rate, double loHz, double hiHz,
                 std::size_t hop = 2048);
// Root mean square of s[from, to).
double rmsOf(const std::vector<double>& s, std::size_t from, std::size_t to);
// Largest absolute value.
double peakOf(const std::vector<double>& s);

}  // namespace swtest

/*
 * Reads WAV files at fixed byte offsets and measures their samples. loadWav records what the
 * header says without judging it, so callers must check the flags and fields before relying on the
 * samples. The measuring functions take plain sample vectors and work on any signal, loaded or
 * computed.
 */
#include "test_sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace swtest {
namespace {

std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Starts at the highest byte, so 0x44 0xAC gives 0xAC44 = 44100.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

bool tag(const std::vector<unsigned char>& b, std::size_t at, const char* t) {
  return b.size() >= at + 4 && std::equal(t, t + 4, b.begin() + static_cast<long>(at));
}

}  // namespace

std::string assetPathWav(const std::string& name) {
  return std::string(SWERVE_ASSET_SOURCE_DIR) + "/" + name + ".wav";
}

bool loadWav(const std::string& path, Sound& out) {
  out = Sound{};
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
  WavHeader& h = out.header;
  h.fileSize = b.size();
  // A file too short for the header still counts as read; only fileSize is filled in.
  if (b.size() < 44) return true;
  h.riff = tag(b, 0, "RIFF");
  h.riffSize = le(b, 4, 4);
  h.wave = tag(b, 8, "WAVE");
  h.fmt = tag(b, 12, "fmt ");
  h.fmtSize = le(b, 16, 4);
  h.format = static_cast<std::uint16_t>(le(b, 20, 2));
  h.channels = static_cast<std::uint16_t>(le(b, 22, 2));
  h.rate = le(b, 24, 4);
  h.byteRate = le(b, 28, 4);
  h.blockAlign = static_cast<std::uint16_t>(le(b, 32, 2));
  h.bits = static_cast<std::uint16_t>(le(b, 34, 2));
  h.data = tag(b, 36, "data");
  h.dataSize = le(b, 40, 4);
  // Takes the smaller of the claimed and the present length, so an overstated dataSize can't read
  // past the end. Halving drops an odd last byte.
  const std::size_t n = std::min<std::size_t>(h.dataSize, b.size() - 44) / 2;
  out.pcm.resize(n);
  out.samples.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    out.pcm[i] = static_cast<std::int16_t>(le(b, 44 + 2 * i, 2));
    out.samples[i] = out.pcm[i] / 32768.0;
  }
  return true;
}

double bandShare(const std::vector<double>& s, double rate, double loHz, double hiHz,
                 std::size_t hop) {
  constexpr std::size_t kN = 2048;
  const double kPi = 3.14159265358979323846;
  std::vector<double> window(kN), power(kN / 2, 0.0);
  for (std::size_t i = 0; i < kN; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * kPi * i / (kN - 1));
  // Twiddle table so the plain DFT stays cheap enough for a test.
  std::vector<double> cosT(kN), sinT(kN);
  for (std::size_t i = 0; i < kN; ++i) {
    cosT[i] = std::cos(2 * kPi * i / kN);
    sinT[i] = std::sin(2 * kPi * i / kN);
  }
  std::vector<double> block(kN);
  // The max gives a short input exactly one block, padded with zeros. For longer input, a tail
  // that doesn't fill a block is left out: 3000 samples at the default hop use only the first
  // 2048.
  for (std::size_t start = 0; start + kN <= std::max(s.size(), kN); start += hop) {
    for (std::size_t i = 0; i < kN; ++i)
      block[i] = (start + i < s.size() ? s[start + i] : 0.0) * window[i];
    for (std::size_t k = 1; k < kN / 2; ++k) {
      double re = 0, im = 0;
      std::size_t idx = 0;
      for (std::size_t i = 0; i < kN; ++i) {
        re += block[i] * cosT[idx];
        im -= block[i] * sinT[idx];
        // idx is i * k modulo 2048; the mask works because kN is a power of two.
        idx = (idx + k) & (kN - 1);
      }
      power[k] += re * re + im * im;
    }
    if (s.size() < kN) break;
  }
  double total = 0, band = 0;
  for (std::size_t k = 1; k < kN / 2; ++k) {
    // Bins are rate / 2048 apart, about 10.8 Hz at 22050. Bin 0 is skipped in both sums, so a
    // constant offset doesn't count as a bin of its own.
    const double hz = k * rate / kN;
    total += power[k];
    if (hz >= loHz && hz < hiHz) band += power[k];
  }
  return total > 0 ? band / total : 0.0;
}

double rmsOf(const std::vector<double>& s, std::size_t from, std::size_t to) {
  to = std::min(to, s.size());
  if (to <= from) return 0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return std::sqrt(sum / double(to - from));
}

double peakOf(const std::vector<double>& s) {
  double p = 0;
  for (double v : s) p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace swtest

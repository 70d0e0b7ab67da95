/*
 * Converts between float samples and the bytes of a WAV file. encode() builds the whole file in
 * memory from little-endian helpers and save() puts those bytes on disk; decode() goes the other
 * way, walking the chunks of a byte buffer. Both directions scale by 32767, so a decoded sample
 * encodes back to the same 16-bit value.
 */
#include "wav_file.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace sw::synth {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Does no bounds check, like get32() and tagAt(): the caller must first make sure the bytes exist.
std::uint32_t get16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return get16(b, at) | (get16(b, at + 2) << 16);
}

bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  for (int i = 0; i < 4; ++i)
    if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
  return true;
}

}  // namespace

// Full scale is symmetric: 1.0 gives 32767 and -1.0 gives -32767, while -32768 needs an input
// below -1. Clamping comes before the cast because converting an out-of-range double to an integer
// is undefined; NaN would slip through both clamps, hence the early return.
std::int16_t WavFile::toPcm16(float s) {
  if (!(s == s)) return 0;  // NaN
  double v = std::round(static_cast<double>(s) * 32767.0);
  if (v > 32767.0) v = 32767.0;
  if (v < -32768.0) v = -32768.0;
  return static_cast<std::int16_t>(v);
}

std::vector<std::uint8_t> WavFile::encode() const {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 bytes of the 44-byte header. 100
  // samples make 200 data bytes, a size of 236 and a file of 244 bytes.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate) * 2);
  put16(out, 2);   // block align
  put16(out, 16);  // bits per sample
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : samples) put16(out, static_cast<std::uint16_t>(toPcm16(s)));
  return out;
}

bool WavFile::save(const std::string& path, std::string* error) const {
  const std::vector<std::uint8_t> bytes = encode();
  const std::string temp = path + ".part";
  {
    // The inner block closes the stream before the rename or the file would still be open then.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) {
      if (error) *error = "cannot open '" + temp + "' for writing";
      return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail only when they are pushed out, so flush before testing the stream.
    f.flush();
    if (!f) {
      if (error) *error = "writing '" + temp + "' failed (disk full?)";
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot rename '" + temp + "' to '" + path + "'";
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::optional<WavFile> WavFile::decode(const std::vector<std::uint8_t>& b) {
  if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return std::nullopt;
  bool haveFormat = false;
  WavFile wav;
  // From here on `at` never exceeds b.size() when the loop condition runs, so the unsigned
  // subtraction there cannot wrap.
  std::size_t at = 12;
  // Walk the chunks; every length is checked against what is left before it is used.
  while (b.size() - at >= 8) {
    const std::uint32_t len = get32(b, at + 4);
    const std::size_t body = at + 8;
    if (len > b.size() - body) return std::nullopt;
    if (tagAt(b, at, "fmt ")) {
      if (len < 16) return std::nullopt;
      const std::uint32_t format = get16(b, body), channels = get16(b, body + 2);
      const std::uint32_t rate = get32(b, body + 4), bits = get16(b, body + 14);
      if (format != 1 || channels != 1 || bits != 16 || rate == 0 || rate > 384000)
        return std::nullopt;
      wav.rate = static_cast<int>(rate);
      haveFormat = true;
    } else if (tagAt(b, at, "data")) {
      // The format must come before the data, and the first data chunk ends the walk; whatever
      // follows it is ignored.
      if (!haveFormat || len % 2 != 0) return std::nullopt;
      wav.samples.resize(len / 2);
      for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        // The cast restores the sign: 0xFFFF becomes -1.
        const auto v = static_cast<std::int16_t>(get16(b, body + 2 * i));
        wav.samples[i] = static_cast<float>(v) / 32767.0f;
      }
      return wav;
    }
    // Chunks are padded to an even length.
    at = body + len + (len & 1u);
    // The pad byte of an odd last chunk may be absent, which would put `at` one past the end.
    if (at > b.size()) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace sw::synth

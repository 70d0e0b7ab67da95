// WAV encoding and decoding: exact bytes, clamping instead of wrapping, and a reader that
// refuses damaged files instead of reading past their end.

#include "synth/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

using sw::synth::WavFile;

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is widened to unsigned first, because as an int a value of 0x80 or more would be
  // shifted into the sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

TEST(SynthWav, EncodesACanonicalHeader) {
  WavFile w;
  w.rate = 44100;
  w.samples = {0.0f, 0.5f, -0.5f};
  const std::vector<std::uint8_t> b = w.encode();
  ASSERT_EQ(b.size(), 44u + 6u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 50 - 8 = 42.
  EXPECT_EQ(le32(b, 4), 42u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le32(b, 16), 16u);
  EXPECT_EQ(b[20] | b[21] << 8, 1);  // PCM
  EXPECT_EQ(b[22] | b[23] << 8, 1);  // mono
  EXPECT_EQ(le32(b, 24), 44100u);
  // Bytes per second: 44100 samples of one channel at 2 bytes each.
  EXPECT_EQ(le32(b, 28), 88200u);
  EXPECT_EQ(b[32] | b[33] << 8, 2);
  EXPECT_EQ(b[34] | b[35] << 8, 16);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(le32(b, 40), 6u);
  // The second sample starts at 44 + 2 = 46. With a scale of 32767, 0.5 becomes 16383.5, so
  // truncation would give 16383.
  EXPECT_EQ(static_cast<std::int16_t>(b[46] | b[47] << 8), 16384);  // 0.5 rounds up
}

TEST(SynthWav, ClampsInsteadOfWrapping) {
  struct Case {
    float in;
    std::int16_t out;
  };
  // The scale is 32767 on both sides, so -1.0 gives -32767 and -32768 is reached only by clamping.
  // NaN needs its own case because it compares false with both limits.
  for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 32767}, Case{-1.0f, -32767}, Case{2.0f, 32767},
                        Case{-3.0f, -32768}, Case{1e30f, 32767},
                        Case{std::numeric_limits<float>::infinity(), 32767},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0}})
    EXPECT_EQ(WavFile::toPcm16(c.in), c.out) << c.in;
}

TEST(SynthWav, RoundTripsAndSkipsUnknownChunks) {
  WavFile w;
  w.rate = 22050;
  for (int i = 0; i < 100; ++i) w.samples.push_back(std::sin(i * 0.1f) * 0.9f);
  std::vector<std::uint8_t> b = w.encode();
  auto back = WavFile::decode(b);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rate, 22050);
  ASSERT_EQ(back->samples.size(), 100u);
  // Rounding to 16 bits costs at most half a step, so one whole step leaves room for float error.
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(back->samples[i], w.samples[i], 1.0 / 32767);
  EXPECT_NEAR(back->seconds(), 100.0 / 22050, 1e-12);

  // A "LIST" chunk of odd length (so padded) between "fmt " and "data".
  std::vector<std::uint8_t> withList(b.begin(), b.begin() + 36);
  for (char ch : std::string("LIST")) withList.push_back(static_cast<std::uint8_t>(ch));
  // The length says 3, but the chunk takes 4 bytes of body because of the padding. A reader that
  // advances by 3 lands one byte early and misses the "data" tag.
  const std::uint8_t list[] = {3, 0, 0, 0, 'a', 'b', 'c', 0};
  withList.insert(withList.end(), std::begin(list), std::end(list));
  withList.insert(withList.end(), b.begin() + 36, b.end());
  auto listed = WavFile::decode(withList);
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->samples.size(), 100u);
}

TEST(SynthWav, RefusesDamagedOrForeignFiles) {
  WavFile w;
  w.samples = {0.1f, 0.2f, 0.3f, 0.4f};
  const std::vector<std::uint8_t> good = w.encode();
  // Overwrites bytes in a copy without changing its length, so each patched case differs from the
  // good file in one field only.
  auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
    std::vector<std::uint8_t> b = good;
    for (std::size_t i = 0; i < bytes.size(); ++i) b[at + i] = bytes[i];
    return b;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The good file holds 4 samples, or 8 data bytes. An odd length of 7 still fits in the file, so
  // it must be refused for being odd, while 0xFFFFFFFE is even and must be refused for its size,
  // even where adding it to an offset in 32 bits would wrap. Renaming "fmt " to "junk" leaves
  // "data" with no format before it.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"only the RIFF tag", {'R', 'I', 'F', 'F'}},
      {"truncated in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
      {"data shorter than it claims", std::vector<std::uint8_t>(good.begin(), good.end() - 2)},
      {"data length near 4 GiB", patched(40, {0xFE, 0xFF, 0xFF, 0xFF})},
      {"fmt length beyond the file", patched(16, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"not RIFF", patched(0, {'R', 'I', 'F', 'X'})},
      {"not WAVE", patched(8, {'A', 'V', 'I', ' '})},
      {"stereo", patched(22, {2, 0})},
      {"8-bit", patched(34, {8, 0})},
      {"float format", patched(20, {3, 0})},
      {"rate zero", patched(24, {0, 0, 0, 0})},
      {"odd data length", patched(40, {7, 0, 0, 0})},
      {"data before fmt", patched(12, {'j', 'u', 'n', 'k'})},
  };
  for (const Case& c : cases) EXPECT_FALSE(WavFile::decode(c.bytes)) << c.what;
}

TEST(SynthWav, SaveWritesTheFileOrSaysWhyNot) {
  const auto dir = std::filesystem::temp_directory_path() / "swerve_wav_test";
  std::filesystem::create_directories(dir);
  WavFile w;
  w.samples = {0.25f, -0.25f};
  const std::string path = (dir / "a.wav").string();
  std::string error;
  ASSERT_TRUE(w.save(path, &error)) << error;
  std::ifstream f(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
  EXPECT_EQ(b, w.encode());
  // No ".part" file may stay beside the target, whether the save succeeds or, as below, fails.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  // The parent folder is never created, so the file can't be opened, and the message has to
  // contain enough of the path to find the cause.
  const std::string bad = (dir / "no_such_folder" / "b.wav").string();
  EXPECT_FALSE(w.save(bad, &error));
  EXPECT_NE(error.find("no_such_folder"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(bad + ".part"));
  std::filesystem::remove_all(dir);
}

}  // namespace

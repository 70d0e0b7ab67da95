// The length of an Ogg Vorbis clip read from its pages must be the decoder's own, for every
// clip the game ships and for damaged streams (refused, or timed as the decoder times them).

#include "platform/audio/ogg_vorbis_length.h"

#include <gtest/gtest.h>
// Declarations only: the implementation comes with the stb library.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Holds the page-reading length function to the answer stb_vorbis gives for the same bytes, and
// checks which streams count as whole. The clips come from the asset folder, are read into memory,
// and are then used as they are or copied and damaged. Offsets for the damage are found by
// searching for header text or the last page mark, so they fit whichever clip is used. Lengths are
// compared exactly, with no tolerance, and a negative length means a refusal.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The decoder's answer: negative when it refuses the stream.
double decoderSeconds(const Bytes& data) {
  int error = 0;
  // stb_vorbis reads straight from this memory and keeps no copy, so `data` has to outlive the
  // decoder; it is closed before returning.
  stb_vorbis* v = stb_vorbis_open_memory(data.data(), int(data.size()), &error, nullptr);
  if (!v) return -1;
  // The library returns a float, widened here to double. The exact comparisons therefore need
  // oggVorbisSeconds to arrive at the same rounded value.
  const double seconds = stb_vorbis_stream_length_in_seconds(v);
  stb_vorbis_close(v);
  return seconds;
}

// Directory iteration has no fixed order. Sorting makes clips.front() the same clip on each run
// over the same folder.
std::vector<fs::path> shippedClips() {
  std::vector<fs::path> clips;
  for (const auto& e : fs::recursive_directory_iterator(SWERVE_ASSET_DIR))
    if (e.path().extension() == ".ogg") clips.push_back(e.path());
  std::sort(clips.begin(), clips.end());
  return clips;
}

// Where `text` first occurs in `data` (the file must have it).
std::size_t find(const Bytes& data, const std::string& text) {
  auto it = std::search(data.begin(), data.end(), text.begin(), text.end());
  // A failed expectation does not stop the helper: it then returns data.size(), which is not a
  // valid index.
  EXPECT_NE(it, data.end()) << text;
  return std::size_t(it - data.begin());
}

// Where the last page begins.
std::size_t lastPage(const Bytes& data) {
  const std::string capture = "OggS";
  auto it = std::find_end(data.begin(), data.end(), capture.begin(), capture.end());
  return std::size_t(it - data.begin());
}

TEST(OggVorbisLength, EveryShippedClipIsAsLongAsTheDecoderSays) {
  const std::vector<fs::path> clips = shippedClips();
  // With a wrong or empty folder the loop below would check nothing and still pass.
  ASSERT_FALSE(clips.empty());
  for (const fs::path& clip : clips) {
    const Bytes data = readFile(clip);
    const double expected = decoderSeconds(data);
    // Without this a clip that both sides refuse with -1 would count as agreement.
    ASSERT_GT(expected, 0) << clip;
    EXPECT_EQ(sw::oggVorbisSeconds(data.data(), data.size()), expected) << clip;
  }
}

TEST(OggVorbisLength, DamagedStreamsAreRefusedOrTimedAsTheDecoderDoes) {
  // The largest file is taken so that half of it still holds the three headers and some audio,
  // which the "audio cut in half" case relies on.
  const fs::path longest = [] {
    std::vector<fs::path> clips = shippedClips();
    return *std::max_element(clips.begin(), clips.end(), [](const fs::path& a, const fs::path& b) {
      return fs::file_size(a) < fs::file_size(b);
    });
  }();
  const Bytes whole = readFile(longest);
  // The identification header: page header (27), one segment length, then the packet.
  constexpr std::size_t id = 28;
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    bool refused;
  };
  // From `id` the packet holds 7 bytes of type and name, the version at +7, channels at +11, the
  // rate at +12 to +15, block sizes at +28 and the framing bit at +29. It is 30 bytes long, so the
  // first page ends at 58 and a cut at 40 falls inside it. Block sizes are powers of two, short
  // one in the low four bits: 0x55 gives 32 and 32, below the minimum of 64, and 0x8b gives 2048
  // before 256, the short block longer than the long one.
  const std::vector<Case> cases = {
      {"empty", [](Bytes& d) { d.clear(); }, true},
      {"not Ogg",
       [](Bytes& d) {
         // Seven bytes are fewer than a 27-byte page header, so the size has to be checked before
         // any header field is read.
         d.assign({'n', 'o', 't', ' ', 'o', 'g', 'g'});
       },
       true},
      {"cut in the first page", [](Bytes& d) { d.resize(40); }, true},
      {"only the first page", [](Bytes& d) { d.resize(id + 30); }, true},
      {"cut in the setup header", [](Bytes& d) { d.resize(find(d, "\x05vorbis") + 20); }, true},
      {"no capture pattern", [](Bytes& d) { d[0] = 'X'; }, true},
      {"not the first page", [](Bytes& d) { d[5] = 0; }, true},
      {"vorbis version 1", [](Bytes& d) { d[id + 7] = 1; }, true},
      {"no channels", [](Bytes& d) { d[id + 11] = 0; }, true},
      {"too many channels", [](Bytes& d) { d[id + 11] = 17; }, true},
      {"rate 0", [](Bytes& d) { std::fill(d.begin() + id + 12, d.begin() + id + 16, 0); }, true},
      {"block sizes too small", [](Bytes& d) { d[id + 28] = 0x55; }, true},
      {"block sizes reversed", [](Bytes& d) { d[id + 28] = 0x8b; }, true},
      {"no framing bit", [](Bytes& d) { d[id + 29] = 0; }, true},
      {"comment header misnamed", [](Bytes& d) { d[find(d, "\x03vorbis") + 1] = 'V'; }, true},
      {"setup header misnamed", [](Bytes& d) { d[find(d, "\x05vorbis") + 1] = 'V'; }, true},
      {"last page cut", [](Bytes& d) { d.resize(d.size() - 10); }, false},
      {"last page damaged", [](Bytes& d) { d[lastPage(d) + 6] ^= 0x40; }, false},
      {"audio cut in half", [](Bytes& d) { d.resize(d.size() / 2); }, false},
      {"bytes after the last page", [](Bytes& d) { d.insert(d.end(), 300, 0x5a); }, false},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so no damage carries over to the next.
    Bytes data = whole;
    c.damage(data);
    const double expected = decoderSeconds(data);
    const double seconds = sw::oggVorbisSeconds(data.data(), data.size());
    // Checks the decoder against the table first, so a change in the stb library shows up apart
    // from a fault in our reader. The branch below follows the decoder's actual answer, not the
    // table.
    EXPECT_EQ(expected < 0, c.refused) << c.name << ": the decoder's answer changed";
    if (expected < 0)
      EXPECT_LT(seconds, 0) << c.name;
    else
      EXPECT_EQ(seconds, expected) << c.name;
  }
}

}  // namespace

namespace {

// Whole streams only: a clip cut short was accepted (and timed short), and 64 MB of junk after
// one froze a window's frame for 21 s while the decoder waded through it.
TEST(OggStreamWhole, OnlyAStreamEndingAtTheEndOfTheFileIsWhole) {
  const std::vector<fs::path> clips = shippedClips();
  ASSERT_FALSE(clips.empty());
  for (const fs::path& clip : clips) {
    const Bytes whole = readFile(clip);
    std::string why;
    EXPECT_TRUE(sw::oggStreamWhole(whole.data(), whole.size(), why)) << clip << ": " << why;
  }
  const Bytes whole = readFile(clips.front());
  const std::size_t last = lastPage(whole);
  struct Case {
    const char* what;
    Bytes data;
    const char* says;
  };
  Bytes junk = whole;
  junk.insert(junk.end(), 4096, 0x5a);
  Bytes anotherPage = whole;
  // The added page is an exact copy with a valid checksum, so it can be refused only for where it
  // stands.
  anotherPage.insert(anotherPage.end(), whole.begin() + std::ptrdiff_t(last), whole.end());
  // Every page left is complete here; what gives the cut away is that the page marking the end of
  // the stream is gone.
  Bytes noEnd = Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(last));
  Bytes flipped = whole;
  // One flipped bit leaves the length and page layout alone, so the page's checksum has to catch
  // it.
  flipped[whole.size() / 2] ^= 0x40;
  const Case cases[] = {
      {"cut inside its last page", Bytes(whole.begin(), whole.end() - 1), "cut short"},
      {"cut inside a page header", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(last) + 10),
       "cut short"},
      {"cut between pages", noEnd, "cut short"},
      {"junk appended", junk, "after the stream's end"},
      {"a page after the end", anotherPage, "after the stream's end"},
      {"a damaged byte", flipped, "checksum"},
      {"empty", Bytes(), "not an Ogg stream"},
      {"not Ogg", Bytes(100, 'x'), "not an Ogg stream"},
  };
  for (const Case& c : cases) {
    std::string why;
    // An empty vector may hand over a null pointer with size 0, so the size has to be looked at
    // before the bytes.
    EXPECT_FALSE(sw::oggStreamWhole(c.data.data(), c.data.size(), why)) << c.what;
    // Matching a phrase of the reason makes a case fail when the stream is refused on other
    // grounds than the damage done to it.
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
}

}  // namespace

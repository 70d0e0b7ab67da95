#pragma once
// The one way a file the game ships (or keeps, like compiled programs) is read. Only a regular
// file, or a link to one, is read: it is opened without blocking (a pipe would stall the start
// for ever), its kind is checked on the open descriptor, and its size is capped per kind (a link
// to /dev/zero or a huge file would eat memory). Anything else is refused with the reason.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class AssetFile {
 public:
  // Largest file read of each kind: far above what the game ships, far below what would hurt.
  static constexpr std::size_t kPictureBytes = std::size_t(16) << 20;
  static constexpr std::size_t kSoundBytes = std::size_t(16) << 20;
  static constexpr std::size_t kTextBytes = std::size_t(1) << 20;
  static constexpr std::size_t kFontBytes = std::size_t(8) << 20;
  static constexpr std::size_t kAtlasBytes = std::size_t(16) << 20;
  static constexpr std::size_t kProgramBytes = std::size_t(16) << 20;

  enum class Status {
    Read,     // `bytes` holds the whole file
    Missing,  // nothing at the path
    Refused,  // there, but not read: `why` says what it is
  };

  // Reads the file at `path` whole when it is a regular file of at most `maxBytes`.
  static Status read(const std::string& path, std::size_t maxBytes,
                     std::vector<unsigned char>& bytes, std::string& why);

  // Whether `relative` names something inside the folder it is relative to: not empty, not
  // absolute, no ".." part and no backslash.
  static bool staysInside(std::string_view relative);
};

}  // namespace sw

#include "prefs.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "log.h"
#include "persistent_storage.h"
#include "trace.h"

namespace sw {

namespace fs = std::filesystem;

static const char* kFileName = "prefs.json";

std::string Prefs::defaultFolder(const std::string& appName) {
  char* p = SDL_GetPrefPath(appName.c_str(), appName.c_str());
  if (!p) return {};
  std::string folder = p;
  SDL_free(p);
  return folder;
}

// Far above anything the game stores; a bigger file is not ours and reading it would stall start.
static constexpr std::size_t kMaxFileBytes = 1 << 20;

// Reads the whole file when it is a regular file of at most kMaxFileBytes; otherwise `why`
// says what it is. A pipe or device is never read from: it could block or never end.
static bool readStoreFile(const std::string& path, std::string& text, std::string& why,
                          bool& absent) {
  absent = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    absent = errno == ENOENT;
    why = std::string("it cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) {
    why = "it is not a regular file";
    ok = false;
  } else if (ok && std::size_t(st.st_size) > kMaxFileBytes) {
    why = "it is larger than 1 MiB";
    ok = false;
  }
  if (ok) {
    // One byte past the size tells a file that grew since fstat; the buffer grows with it, up
    // to one byte past the limit.
    text.resize(std::size_t(st.st_size) + 1);
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      got += std::size_t(n);
      if (got == text.size() && got <= kMaxFileBytes)
        text.resize(std::min(kMaxFileBytes + 1, 2 * text.size()));
    }
    text.resize(got);
    if (!ok)
      why = std::string("it cannot be read (") + std::strerror(errno) + ")";
    else if (got > kMaxFileBytes) {
      why = "it is larger than 1 MiB";
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}

// The rename is only on the disk once the folder's entry is: a power loss could otherwise
// bring back the old file.
static void syncFolder(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A free name beside `path` for a damaged copy; an earlier copy is never replaced.
static std::string asideName(const std::string& path) {
  const std::string base = path + ".damaged-" + std::to_string(std::time(nullptr));
  std::error_code ec;
  for (int n = 0;; ++n) {
    std::string name = n == 0 ? base : base + "-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(name, ec))) return name;
  }
}

void Prefs::open(const std::string& folder) {
  values_.clear();
  path_.clear();
  if (folder.empty()) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string path = (fs::path(folder) / kFileName).string();
  path_ = path;

  // A crash between a write and its rename leaves the new file behind; it was never the store.
  // A folder there would make every write fail in every run: it is moved aside.
  const std::string temp = path + ".tmp";
  const auto tempStatus = fs::symlink_status(temp, ec);
  if (fs::is_directory(tempStatus)) {
    const std::string aside = asideName(temp);
    fs::rename(temp, aside, ec);
    log_.warning("A folder stood where the preferences are written (" + temp + "); " +
                 (ec ? "it could not be moved (" + ec.message() + "), so changes are not kept"
                     : "it was moved to " + aside));
  } else if (fs::exists(tempStatus)) {
    fs::remove(temp, ec);
  }

  std::string text, why;
  bool absent = false;
  nlohmann::json doc;
  if (readStoreFile(path, text, why, absent)) {
    // A NUL ends nlohmann's input early, which would hide whatever follows it; JSON text never
    // holds one. Any other content after the value fails the parse.
    if (text.find('\0') != std::string::npos)
      why = "it holds bytes after its content";
    else {
      doc = nlohmann::json::parse(text, nullptr, false);
      if (doc.is_discarded() || !doc.is_object()) why = "it is not a JSON object";
    }
  } else if (absent) {
    return;  // first run: nothing stored yet
  }
  if (!why.empty()) {
    // Moved, never copied or truncated: a pipe or a link leaves its other end alone. Where the
    // move fails, this run keeps the store in memory so the file is not replaced.
    const std::string aside = asideName(path);
    fs::rename(path, aside, ec);
    if (ec) path_.clear();
    log_.warning("Preferences file " + path + " was damaged (" + why + "); " +
                 (ec ? "it could not be moved aside (" + ec.message() +
                           "), so this run keeps the preferences in memory only"
                     : "it was moved to " + aside) +
                 " and the preferences start empty");
    return;
  }
  std::string outOfRange;
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (value.is_number_float() && std::abs(value.get<double>()) >= 0x1p63 &&
               std::isfinite(value.get<double>()) &&
               value.get<double>() == std::floor(value.get<double>())) {
      // An integer too long for 64 bits reaches us as a float: out of range as well.
      outOfRange += (outOfRange.empty() ? "" : ", ") + key;
    } else if (value.is_number_integer()) {
      // Read as another value, a wrapped integer would silently change a score.
      const bool fits =
          value.is_number_unsigned()
              ? value.get<std::uint64_t>() <= std::uint64_t(INT32_MAX)
              : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
      if (fits)
        values_[key] = int(value.get<std::int64_t>());
      else
        outOfRange += (outOfRange.empty() ? "" : ", ") + key;
    }
    // Any other kind of value was not written by us; it is dropped at the next save.
  }
  if (!outOfRange.empty())
    log_.warning("Preferences file " + path + ": the numbers of " + outOfRange +
                 " are outside the 32-bit range; they read as absent");
}

std::string Prefs::getString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return {};
}

int Prefs::getInt(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return 0;
}

void Prefs::setString(const std::string& key, const std::string& value) {
  set(key, value);
}
void Prefs::setInt(const std::string& key, int value) {
  set(key, value);
}

void Prefs::set(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  if (trace_.enabled()) {
    nlohmann::json v = std::holds_alternative<int>(value)
                           ? nlohmann::json(std::get<int>(value))
                           : nlohmann::json(std::get<std::string>(value));
    trace_.record("prefs", {{"key", key}, {"value", v}});
  }
  save();
}

void Prefs::save() {
  if (path_.empty()) return;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, value] : values_) {
    if (auto* i = std::get_if<int>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  }
  // Never a file the next start would refuse as too large: compact when indenting would pass
  // the limit, and nothing written (the last file kept) when even that would.
  std::string text = doc.dump(2);
  if (text.size() > kMaxFileBytes) text = doc.dump();
  if (text.size() > kMaxFileBytes) {
    lastWriteOk_ = false;
    log_.warning("Preferences are not written to " + path_ + ": they would be larger than 1 MiB");
    return;
  }
  const std::string temp = path_ + ".tmp";

  // New file, flushed to the disk, then renamed over the old one: a crash at any point leaves
  // either the old file or the new one, never a half-written one.
  lastWriteOk_ = false;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    log_.warning("Cannot write preferences to " + temp + ": " + std::strerror(errno));
    return;
  }
  const char* data = text.data();
  size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    data += n;
    left -= size_t(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) {
    log_.warning("Cannot write preferences to " + path_ + ": " + std::strerror(errno));
    std::remove(temp.c_str());
    return;
  }
  syncFolder(path_);
  lastWriteOk_ = true;
  persistWrittenFiles();
}

}  // namespace sw

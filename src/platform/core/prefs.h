#pragma once
// Key-value preferences persisted in the per-user data folder. Every change is written
// atomically (new file, flush, rename), so a crash never loses or corrupts a stored value.

#include <map>
#include <string>
#include <variant>

namespace sw {

class Log;
class Trace;

class Prefs {
 public:
  Prefs(Log& log, Trace& trace) : log_(log), trace_(trace) {}

  // Loads the store from folder (created if needed) and removes a temporary file a crash left.
  // Damaged means: not a regular file, above 1 MiB, unreadable, or anything but one JSON
  // object (bytes after it included). A damaged file is moved aside under a name no earlier
  // copy holds, the store starts empty and one warning names where the file went; when it
  // cannot be moved, the store stays in memory for this run. An integer outside the 32-bit
  // range (one beyond 64 bits included) makes its key read as absent, with one warning. A
  // folder at the temporary name is moved aside. An empty folder keeps the store in memory only.
  void open(const std::string& folder);

  // Empty text when the key is absent or holds an integer.
  std::string getString(const std::string& key) const;
  void setString(const std::string& key, const std::string& value);
  // 0 when the key is absent or holds a text.
  int getInt(const std::string& key) const;
  void setInt(const std::string& key, int value);

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  // Full path of the file, empty when in memory only.
  const std::string& path() const { return path_; }
  // True when the last write reached the disk.
  bool lastWriteOk() const { return lastWriteOk_; }

  // The folder SDL gives this user for the app `appName` ("app/app" under the user's data
  // folder).
  static std::string defaultFolder(const std::string& appName);

 private:
  using Value = std::variant<std::string, int>;
  void set(const std::string& key, Value value);
  void save();

  Log& log_;
  Trace& trace_;
  std::string path_;
  std::map<std::string, Value> values_;
  bool lastWriteOk_ = true;
};

}  // namespace sw

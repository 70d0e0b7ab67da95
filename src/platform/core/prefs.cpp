#include "prefs.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "log.h"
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

void Prefs::open(const std::string& folder) {
  values_.clear();
  path_.clear();
  if (folder.empty()) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  path_ = (fs::path(folder) / kFileName).string();

  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // first run: nothing stored yet
  std::stringstream buffer;
  buffer << in.rdbuf();
  in.close();

  nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    const std::string aside = path_ + ".damaged-" + std::to_string(std::time(nullptr));
    fs::rename(path_, aside, ec);
    log_.warning("Preferences file " + path_ + " was damaged; it was moved to " +
                 (ec ? std::string("(could not move: ") + ec.message() + ")" : aside) +
                 " and the preferences start empty");
    return;
  }
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (value.is_number_integer()) {
      values_[key] = int(value.get<long long>());
    }
    // Any other kind of value was not written by us; it is dropped at the next save.
  }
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

void Prefs::setString(const std::string& key, const std::string& value) { set(key, value); }
void Prefs::setInt(const std::string& key, int value) { set(key, value); }

void Prefs::set(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  if (trace_.enabled()) {
    nlohmann::json v = std::holds_alternative<int>(value) ? nlohmann::json(std::get<int>(value))
                                                          : nlohmann::json(std::get<std::string>(value));
    trace_.record("prefs", {{"key", key}, {"value", v}});
  }
  save();
}

void Prefs::save() {
  if (path_.empty()) return;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, value] : values_) {
    if (auto* i = std::get_if<int>(&value)) doc[key] = *i;
    else doc[key] = std::get<std::string>(value);
  }
  const std::string text = doc.dump(2);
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
  lastWriteOk_ = true;
}

}  // namespace sw

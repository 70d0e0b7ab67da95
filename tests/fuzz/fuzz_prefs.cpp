// Any bytes as prefs.json: the loader never crashes, hangs or reads past its limit; what it
// accepts survives a save and a reload; what it refuses is kept aside byte for byte.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/trace.h"

namespace fs = std::filesystem;

static std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // In memory where there is such a folder: every save syncs to the disk.
  static const fs::path folder =
      (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
      ("swerve-fuzz-prefs-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(folder / "prefs.json", std::ios::binary) << bytes;

  sw::Trace trace;
  trace.captureInMemory(true);
  sw::Log log(trace);
  log.setEcho(false);
  sw::Prefs prefs(log, trace);
  prefs.open(folder.string());

  bool aside = false;
  for (auto& e : fs::directory_iterator(folder)) {
    if (!e.path().filename().string().starts_with("prefs.json.damaged-")) continue;
    aside = true;
    if (readAll(e.path()) != bytes) std::abort();  // a damaged file must be kept as it was
  }
  // A refused file leaves an empty store; an accepted one is still in place.
  if (aside == fs::exists(folder / "prefs.json")) std::abort();

  // Whatever was read is written back and read again unchanged.
  prefs.setString("fuzz-marker", "1");
  sw::Prefs again(log, trace);
  again.open(folder.string());
  if (again.getString("fuzz-marker") != "1") std::abort();
  for (const char* key : {"Music", "Sound", "time_high", "target_high", "random_high"}) {
    if (again.getString(key) != prefs.getString(key) || again.getInt(key) != prefs.getInt(key))
      std::abort();
  }
  return 0;
}

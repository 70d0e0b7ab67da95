#pragma once
// Runs the real program headless, as a player's script drives it, and reads its trace.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_swerve.h"

namespace swtest {

struct ProgramRun : RunResult {
  // Records of one kind, in order.
  std::vector<nlohmann::json> of(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& r : records)
      if (r.value("kind", "") == kind) out.push_back(r);
    return out;
  }
  // Log lines with exactly this text.
  int logs(const std::string& text) const {
    int n = 0;
    for (const auto& r : of("log")) n += r.value("text", "") == text;
    return n;
  }
  // Run time of the first log line with this text, or -1.
  double logTime(const std::string& text) const {
    for (const auto& r : of("log"))
      if (r.value("text", "") == text) return r["t"].get<double>();
    return -1;
  }
  int messages(const std::string& name) const {
    int n = 0;
    for (const auto& r : of("message")) n += r.value("name", "") == name;
    return n;
  }
  // Preference writes of one key.
  std::vector<nlohmann::json> prefWrites(const std::string& key) const {
    std::vector<nlohmann::json> out;
    for (const auto& r : of("prefs"))
      if (r.value("key", "") == key) out.push_back(r["value"]);
    return out;
  }
  // The widgets one behaviour's object drew, from the n-th gui record.
  std::vector<nlohmann::json> widgets(size_t n, const std::string& object) const {
    std::vector<nlohmann::json> out;
    const auto guis = of("gui");
    if (n >= guis.size()) return out;
    for (const auto& w : guis[n]["widgets"])
      if (w.value("object", "") == object) out.push_back(w);
    return out;
  }
  const nlohmann::json& finalState() const {
    static const nlohmann::json none;
    for (auto it = records.rbegin(); it != records.rend(); ++it)
      if (it->value("kind", "") == "state") return *it;
    return none;
  }
};

// Writes a script file in `dir`.
inline std::string script(const std::filesystem::path& dir, const std::string& name,
                          const std::string& text) {
  const std::string path = (dir / name).string();
  std::ofstream(path) << text;
  return path;
}

inline std::string matchScript(const std::string& name) {
  return std::string(SWERVE_MATCH_SCRIPTS) + "/" + name;
}

// Runs `swerve --headless --scene "Game Play"` with the preferences in `prefsDir` and the given
// arguments.
inline ProgramRun runProgram(const std::filesystem::path& prefsDir, const std::string& args) {
  ProgramRun r;
  static_cast<RunResult&>(r) = runSwerveIn(prefsDir, prefsDir, "--scene 'Game Play' " + args);
  return r;
}

}  // namespace swtest

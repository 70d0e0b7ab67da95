#pragma once
// Runs the real program headless, as tests, bots and reviewers run it, and reads back its exit
// status, trace and error output.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"

struct RunResult {
  int status = -1;
  std::vector<nlohmann::json> records;
  std::string errorText;
};

// The program, quoted for the shell; in a cross build it runs through the emulator.
inline std::string swerveCommand() {
  const std::string runner = SWERVE_RUNNER;
  return (runner.empty() ? std::string() : "'" + runner + "' ") + "'" + SWERVE_BINARY + "'";
}

// Runs `swerve KIND --prefs PREFS --trace WORK/trace.jsonl ARGS`, its error output going to
// WORK/stderr.txt; killed after `killAfterSeconds` when given (the status is then 137). KIND is
// --headless or --offscreen.
inline RunResult runSwerveIn(const std::filesystem::path& prefsDir,
                             const std::filesystem::path& workDir, const std::string& args,
                             int killAfterSeconds = 0, const std::string& kind = "--headless") {
  const std::string trace = (workDir / "trace.jsonl").string();
  const std::string err = (workDir / "stderr.txt").string();
  std::filesystem::remove(trace);
  const std::string limit = killAfterSeconds > 0
                                ? "timeout -s KILL " + std::to_string(killAfterSeconds) + " "
                                : std::string();
  const std::string cmd = limit + swerveCommand() + " " + kind + " --prefs '" + prefsDir.string() +
                          "' --trace '" + trace + "' " + args + " 2>'" + err + "'";
  RunResult r;
  const int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) r.records.push_back(nlohmann::json::parse(line));
  std::ifstream e(err);
  std::stringstream ss;
  ss << e.rdbuf();
  r.errorText = ss.str();
  return r;
}

// `args` come after --headless, --prefs and --trace; the preferences live in `prefsDir`
// (by default one folder for the whole test program).
inline RunResult runSwerve(const std::string& args, std::filesystem::path prefsDir = {}) {
  namespace fs = std::filesystem;
  const fs::path dir = scratchPath("run");
  fs::create_directories(dir);
  if (prefsDir.empty()) prefsDir = dir / "prefs";
  return runSwerveIn(prefsDir, dir, args);
}

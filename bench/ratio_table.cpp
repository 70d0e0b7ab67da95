// Prints the performance table: each figure of the game next to its reference, run side by
// side in this same run (the machines are shared and noisy, so only ratios compare).
//
//   swerve_ratio_table --swerve PROGRAM --bare PROGRAM [--quick]
//
// Rows: an offscreen "Game Play" frame against the bare clear-and-present loop (aiming and
// with the ball in flight), start to first frame against the bare program presenting one
// frame, peak memory of an offscreen match against the bare program, frame time p99 against
// the median, headless simulated seconds per wall second, and the stripped program plus its
// assets. --quick runs shorter matches (for a look, not for the note).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  double wallMs = 0;
  double cpuMs = 0;  // user + system: what a machine of its own would take, about
  double peakMb = 0;
  int status = -1;
  std::string out;
};

// Runs `args` to its end, its standard output captured.
Run run(const std::vector<std::string>& args) {
  const std::string outPath = fs::temp_directory_path() / ("swerve_table_" + std::to_string(getpid()));
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  Run r;
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    posix_spawn_file_actions_destroy(&files);
    return r;
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  r.peakMb = double(usage.ru_maxrss) / 1024.0;
  r.cpuMs = (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&files);
  std::ifstream in(outPath);
  std::stringstream ss;
  ss << in.rdbuf();
  r.out = ss.str();
  fs::remove(outPath);
  return r;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

double bareFrameMs(const std::string& bare, int frames) {
  const Run r = run({bare, "--frames", std::to_string(frames), "--size", "1280x800"});
  double ms = 0;
  const char* at = std::strstr(r.out.c_str(), "median_ms ");
  if (at) ms = std::atof(at + 10);
  return ms;
}

// A match with a kick every kKickEvery seconds after the intro is skipped.
constexpr double kFirstKick = 8.0, kKickEvery = 6.0;
std::string writeScript(double seconds) {
  const std::string path = fs::temp_directory_path() / ("swerve_kicks_" + std::to_string(getpid()));
  std::ofstream s(path);
  s << "1.5 tap 640 400\n";
  int i = 0;
  for (double t = kFirstKick; t < seconds; t += kKickEvery, ++i)
    s << t << " swipe 640 680 " << (560 + 40 * (i % 5)) << " " << (360 + 20 * (i % 3)) << " 0.15\n";
  return path;
}

// Frame totals by phase, from a --frame-times file.
struct Frames {
  std::vector<double> all, aiming, flight, loop;
};
Frames readFrames(const std::string& path, double until) {
  Frames f;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    double index, t, logic, physics, gui, render, present, total;
    if (!(ls >> index >> t >> logic >> physics >> gui >> render >> present >> total)) continue;
    if (t > until) continue;
    if (index > 0) f.all.push_back(total);
    if (t < kFirstKick - 2.0) continue;
    f.loop.push_back(total);
    const double sinceKick = std::fmod(t - kFirstKick + kKickEvery, kKickEvery);
    // The ball waits on the spot in the last two seconds before a kick; it flies in the
    // first second after one.
    if (sinceKick > kKickEvery - 2.0 && sinceKick < kKickEvery - 0.1) f.aiming.push_back(total);
    else if (sinceKick > 0.3 && sinceKick < 1.2) f.flight.push_back(total);
  }
  return f;
}

std::uintmax_t folderBytes(const fs::path& dir) {
  std::uintmax_t bytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) bytes += e.file_size();
  return bytes;
}

void row(const char* measure, const char* goal, const std::string& measured) {
  std::printf("| %s | %s | %s |\n", measure, goal, measured.c_str());
  std::fflush(stdout);
}

std::string format(const char* f, double a, double b = 0, double c = 0, double d = 0,
                   double e = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, f, a, b, c, d, e);
  return buf;
}

double loadAverage() {
  double l = 0;
  std::ifstream("/proc/loadavg") >> l;
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  std::string swerve, bare;
  bool quick = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--swerve") && i + 1 < argc) swerve = argv[++i];
    else if (!std::strcmp(argv[i], "--bare") && i + 1 < argc) bare = argv[++i];
    else if (!std::strcmp(argv[i], "--quick")) quick = true;
  }
  if (swerve.empty() || bare.empty()) {
    std::fprintf(stderr, "usage: swerve_ratio_table --swerve PROGRAM --bare PROGRAM [--quick]\n");
    return 2;
  }
  const double matchSeconds = quick ? 20 : 60, headlessSeconds = quick ? 120 : 600;
  const std::string times = fs::temp_directory_path() / ("swerve_times_" + std::to_string(getpid()));
  const std::string script = writeScript(std::max(matchSeconds, headlessSeconds));
  std::printf("load average %.1f at start\n\n", loadAverage());
  std::printf("| measure | goal | measured |\n|---|---|---|\n");

  // Offscreen match: frames, peak memory; the bare loop before and after it.
  const double bareBefore = bareFrameMs(bare, 600);
  const Run match = run({swerve, "--offscreen", "--scene", "Game Play", "--mode", "TargetMode",
                         "--seconds", std::to_string(matchSeconds), "--script", script, "--trace",
                         "/dev/null", "--frame-times", times});
  const double bareAfter = bareFrameMs(bare, 600);
  const double bareMs = (bareBefore + bareAfter) / 2;
  const Frames frames = readFrames(times, 30.0);
  const double aiming = median(frames.aiming), flight = median(frames.flight);
  row("offscreen \"Game Play\" frame / bare clear-and-present loop, 1280x800",
      "<= 4 aiming, <= 8 in flight",
      format("%.1f aiming, %.1f in flight (%.2f / %.2f ms against %.2f ms)", aiming / bareMs,
             flight / bareMs, aiming, flight, bareMs));

  // Start to first frame: the whole short run of each program, five times, interleaved.
  std::vector<double> game, reference;
  for (int i = 0; i < 5; ++i) {
    reference.push_back(run({bare, "--frames", "1"}).wallMs);
    game.push_back(run({swerve, "--offscreen", "--seconds", "0.001", "--trace", "/dev/null"}).wallMs);
  }
  row("start to first frame / bare SDL + EGL program presenting one frame", "<= 1.5, <= 150 ms",
      format("%.2f (%.0f ms against %.0f ms)", median(game) / median(reference), median(game),
             median(reference)));

  const Run bareLong = run({bare, "--frames", std::to_string(int(matchSeconds * 60))});
  row(quick ? "peak memory of a 20 s offscreen match / the bare program"
            : "peak memory of a 60 s offscreen match / the bare program",
      "<= 1.5",
      format("%.2f (%.0f MB against %.0f MB)", match.peakMb / bareLong.peakMb, match.peakMb,
             bareLong.peakMb));

  row("frame time p99 / median, 30 s match with kicks", "<= 1.5",
      format("%.2f (%.2f / %.2f ms)", quantile(frames.all, 0.99) / median(frames.all),
             quantile(frames.all, 0.99), median(frames.all)));

  // Headless: simulated seconds per wall second, with kicks.
  const Run headless = run({swerve, "--headless", "--scene", "Game Play", "--mode", "TargetMode",
                            "--seconds", std::to_string(headlessSeconds), "--script", script,
                            "--trace", "/dev/null", "--frame-times", times});
  const Frames hf = readFrames(times, 1e9);
  double loopMs = 0;
  for (double ms : hf.all) loopMs += ms;
  row(quick ? "headless match, simulated s per wall s, 120 s with kicks"
            : "headless match, simulated s per wall s, 600 s with kicks",
      ">= 3000",
      format("%.0f (%.0f ms of wall; the frame loop alone %.0f; per CPU second %.0f)",
             headlessSeconds / (headless.wallMs / 1000), headless.wallMs,
             headlessSeconds / (loopMs / 1000), headlessSeconds / (headless.cpuMs / 1000)));

  // Bytes: the program stripped, and every file of its asset folder.
  const fs::path program = fs::canonical(swerve);
  const std::string stripped = fs::temp_directory_path() / ("swerve_stripped_" + std::to_string(getpid()));
  run({"/usr/bin/strip", "-o", stripped, program.string()});
  const double programMb = double(fs::exists(stripped) ? fs::file_size(stripped) : 0) / 1e6;
  fs::remove(stripped);
  const fs::path assets = program.parent_path() / "assets";
  const double assetMb = fs::is_directory(assets) ? double(folderBytes(assets)) / 1e6 : 0;
  row("stripped program + assets", "<= 4.5 MB",
      format("%.2f MB (%.2f + %.2f)", programMb + assetMb, programMb, assetMb));

  std::printf("\nload average %.1f at end; exit statuses: match %d, headless %d\n", loadAverage(),
              match.status, headless.status);
  fs::remove(times);
  fs::remove(script);
  return match.status == 0 && headless.status == 0 ? 0 : 1;
}

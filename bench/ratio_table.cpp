// Prints the performance table: each figure of the game next to its reference, run side by
// side in this same run (the machines are shared and noisy, so only ratios compare).
//
//   swerve_ratio_table --swerve PROGRAM --bare PROGRAM [--quick] [--load N]
//
// The game plays a session as a player does: kicks that score and kicks that miss, a restart
// after each game over, an advertisement at the game over once the quiet start has passed
// (the same seed, so the same session, every run). Rows: an offscreen "Game Play" frame against
// the bare clear-and-present loop (aiming and with the ball in flight), start to first frame
// against the bare program presenting one frame, peak memory of the offscreen session against
// the bare program, frame time p99 against the median (over the session and within each
// phase), headless simulated seconds per wall second (without --frame-times; its own row gives
// that option's cost), and the stripped program plus its assets. Each measured row runs three times
// interleaved with its reference and shows the median with the range. --quick runs shorter
// sessions, once (for a look, not for the note). --load N keeps N threads busy for the whole table,
// for the figures of a loaded machine (N = twice the cores gives a load average of about twice the
// cores).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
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
  const std::string outPath =
      fs::temp_directory_path() / ("swerve_table_" + std::to_string(getpid()));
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
  r.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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

// The bare loop's median frame, from its output.
double frameMs(const Run& r) {
  double ms = 0;
  const char* at = std::strstr(r.out.c_str(), "median_ms ");
  if (at) ms = std::atof(at + 10);
  return ms;
}

// The session: games of kicks every kKickEvery seconds from kFirstKick after the intro is
// skipped (towards the goal, then wide and high of it: the fifth miss ends the game), then a
// tap on the game over's restart button. The game falls out of step with the script at times
// (an advertisement takes taps, a game lasts longer); it plays on all the same.
constexpr double kFirstKick = 8.0, kKickEvery = 6.0, kCycle = 60.0, kFirstRestart = 61.0;
constexpr const char* kGame = "GMGMMMM";
constexpr int kBareFrames = 600;
struct Session {
  std::string path;
  std::vector<double> kicks;
};
Session writeSession(double seconds) {
  Session session;
  session.path = fs::temp_directory_path() / ("swerve_session_" + std::to_string(getpid()));
  std::ofstream s(session.path);
  for (double start = 0; start < seconds; start += kCycle) {
    s << start + 1.5 << " tap 640 400\n";
    for (int i = 0; kGame[i]; ++i) {
      const double t = start + kFirstKick + i * kKickEvery;
      session.kicks.push_back(t);
      s << t
        << (kGame[i] == 'G' ? " swipe 640 680 580 490 0.15\n" : " swipe 640 680 700 150 0.1\n");
    }
    // The first result is looked at until the quiet start is over: leaving it shows an
    // advertisement over the next match.
    s << start + (start == 0 ? kFirstRestart : 48.0) << " tap 1090 502\n";
  }
  return session;
}

// Times in a trace when no kick is taken: from a game over to the next load, and while an
// advertisement is up.
struct Interval {
  double from, to;
};
std::vector<Interval> idleTimes(const std::string& tracePath) {
  std::vector<Interval> idle;
  std::ifstream in(tracePath);
  std::string line;
  const auto timeOf = [&line] {
    const size_t t = line.find("\"t\":");
    return t == std::string::npos ? -1.0 : std::atof(line.c_str() + t + 4);
  };
  double over = -1, shown = -1;  // since when, or -1
  while (std::getline(in, line)) {
    const auto between = [&](const char* begins, const char* ends, double& since) {
      if (since < 0 && line.find(begins) != std::string::npos) {
        since = timeOf();
      } else if (since >= 0 && line.find(ends) != std::string::npos) {
        idle.push_back({since, timeOf()});
        since = -1;
      }
    };
    between("\"GAME OVER\"", "\"kind\":\"scene\"", over);
    between("\"interstitial shown\"", "\"interstitial ended\"", shown);
  }
  for (double since : {over, shown})
    if (since >= 0) idle.push_back({since, 1e30});
  return idle;
}

// The kicks the game took: none while it was idle.
std::vector<double> kicksPlayed(const std::vector<double>& kicks,
                                const std::vector<Interval>& idle) {
  std::vector<double> played;
  for (double k : kicks)
    if (std::none_of(idle.begin(), idle.end(),
                     [k](const Interval& i) { return k + 1.2 > i.from && k - 2.0 < i.to; }))
      played.push_back(k);
  return played;
}

// Frame totals by phase, from a --frame-times file.
struct Frames {
  std::vector<double> all, aiming, flight;
};
Frames readFrames(const std::string& path, const std::vector<double>& kicks) {
  Frames f;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    double index, t, logic, physics, gui, render, present, total;
    if (!(ls >> index >> t >> logic >> physics >> gui >> render >> present >> total)) continue;
    if (index > 0) f.all.push_back(total);
    // The ball waits on the spot in the last two seconds before a kick; it flies in the first
    // second after one.
    for (double k : kicks) {
      const double since = t - k;
      if (since > -2.0 && since < -0.1)
        f.aiming.push_back(total);
      else if (since > 0.3 && since < 1.2)
        f.flight.push_back(total);
    }
  }
  return f;
}

// Median, least and most of a row's runs.
std::string spread(const std::vector<double>& v, const char* unit = "") {
  if (v.empty()) return "-";
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.2f%s (%.2f-%.2f)", median(v), unit, *lo, *hi);
  return buf;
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

// Threads that spin until the table is done: a busy machine, the same every run.
class BusyThreads {
 public:
  explicit BusyThreads(int count) {
    for (int i = 0; i < count; ++i)
      threads_.emplace_back([this] {
        volatile unsigned long spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
      });
  }
  ~BusyThreads() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

double loadAverage() {
  double l = 0;
  std::ifstream("/proc/loadavg") >> l;
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  std::string swerve, bare;
  bool quick = false;
  int status = 0, load = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--swerve") && i + 1 < argc)
      swerve = argv[++i];
    else if (!std::strcmp(argv[i], "--bare") && i + 1 < argc)
      bare = argv[++i];
    else if (!std::strcmp(argv[i], "--quick"))
      quick = true;
    else if (!std::strcmp(argv[i], "--load") && i + 1 < argc)
      load = std::max(0, std::atoi(argv[++i]));
  }
  if (swerve.empty() || bare.empty()) {
    std::fprintf(
        stderr, "usage: swerve_ratio_table --swerve PROGRAM --bare PROGRAM [--quick] [--load N]\n");
    return 2;
  }
  const int runs = quick ? 1 : 3;
  const double sessionSeconds = quick ? 30 : 90, headlessSeconds = quick ? 150 : 600;
  const std::string times =
      fs::temp_directory_path() / ("swerve_times_" + std::to_string(getpid()));
  const Session session = writeSession(std::max(sessionSeconds, headlessSeconds));
  const std::string seconds = std::to_string(sessionSeconds);
  const BusyThreads busy(load);
  std::printf("load average %.1f at start (%u cores, %d busy threads of the table's own)\n\n",
              loadAverage(), std::thread::hardware_concurrency(), load);
  std::printf("| measure | goal | measured: median (range) of %d runs |\n|---|---|---|\n", runs);

  // The offscreen session: frames and peak memory, each run between two of the bare loop.
  std::vector<double> aiming, flight, aimingMs, flightMs, bareMs, memory, matchMb, bareMb, tail,
      aimingTail, flightTail;
  // The session's CPU time a frame over the bare loop's: the game's own cost, which the wall
  // clock of a loaded machine hides.
  std::vector<double> cpuPerFrame;
  size_t breaks = 0, kicks = 0;
  const std::string trace =
      fs::temp_directory_path() / ("swerve_trace_" + std::to_string(getpid()));
  Run before = run({bare, "--frames", std::to_string(kBareFrames), "--size", "1280x800"});
  for (int i = 0; i < runs; ++i) {
    const Run match = run({swerve, "--offscreen", "--seed", "1", "--scene", "Game Play", "--mode",
                           "TargetMode", "--seconds", seconds, "--script", session.path, "--trace",
                           trace, "--frame-times", times});
    const Run after = run({bare, "--frames", std::to_string(kBareFrames), "--size", "1280x800"});
    status = std::max(status, match.status);
    const double reference = (frameMs(before) + frameMs(after)) / 2;
    const std::vector<Interval> idle = idleTimes(trace);
    breaks = std::max(breaks, idle.size());
    std::vector<double> played = kicksPlayed(session.kicks, idle);
    std::erase_if(played, [&](double k) { return k + 1.2 > sessionSeconds; });
    kicks = std::max(kicks, played.size());
    const Frames frames = readFrames(times, played);
    aimingMs.push_back(median(frames.aiming));
    flightMs.push_back(median(frames.flight));
    bareMs.push_back(reference);
    aiming.push_back(aimingMs.back() / reference);
    flight.push_back(flightMs.back() / reference);
    const double bareCpu = (before.cpuMs + after.cpuMs) / 2 / kBareFrames;
    if (!frames.all.empty() && bareCpu > 0)
      cpuPerFrame.push_back(match.cpuMs / double(frames.all.size() + 1) / bareCpu);
    matchMb.push_back(match.peakMb);
    bareMb.push_back(std::max(before.peakMb, after.peakMb));
    memory.push_back(match.peakMb / bareMb.back());
    tail.push_back(quantile(frames.all, 0.99) / median(frames.all));
    aimingTail.push_back(quantile(frames.aiming, 0.99) / median(frames.aiming));
    flightTail.push_back(quantile(frames.flight, 0.99) / median(frames.flight));
    before = after;
  }
  fs::remove(trace);
  row("offscreen \"Game Play\" frame / bare clear-and-present loop, 1280x800",
      "<= 3 aiming, <= 7 in flight (quiet machine)",
      spread(aiming) + " aiming, " + spread(flight) + " in flight (" + spread(aimingMs, " ms") +
          " / " + spread(flightMs, " ms") + " against " + spread(bareMs, " ms") + ")");

  row("CPU time per frame of that session (every thread, start included) / the bare loop's", "-",
      spread(cpuPerFrame));

  // Start to first frame: the whole short run of each program, five times, interleaved.
  std::vector<double> game, reference;
  for (int i = 0; i < 5; ++i) {
    reference.push_back(run({bare, "--frames", "1"}).wallMs);
    game.push_back(
        run({swerve, "--offscreen", "--seconds", "0.001", "--trace", "/dev/null"}).wallMs);
  }
  row("start to first frame / bare SDL + EGL program presenting one frame", "<= 1.5, <= 150 ms",
      format("%.2f (%.0f ms against %.0f ms)", median(game) / median(reference), median(game),
             median(reference)));

  row(quick ? "peak memory of a 30 s offscreen session / the bare program"
            : "peak memory of a 90 s offscreen session / the bare program",
      "<= 1.5",
      spread(memory) + " (" + spread(matchMb, " MB") + " against " + spread(bareMb, " MB") + ")");
  row("frame time p99 / median, the offscreen session", "<= 1.5 (quiet machine)",
      spread(tail) + format(" (a session: %.0f kicks taken; %.0f game overs and advertisements)",
                            double(kicks), double(breaks)));

  // The session mixes cheap frames (a still camera) with dearer ones (a moving camera), so its
  // tail is also the gap between the two; within one phase it is the frames that stall.
  row("frame time p99 / median within a phase, the offscreen session", "-",
      spread(aimingTail) + " aiming, " + spread(flightTail) + " in flight");

  // Headless: simulated seconds per wall second, the session played on; runs with
  // --frame-times between those without, for that option's cost.
  std::vector<double> rate, perCpu, timedRate;
  const std::vector<std::string> headless = {
      swerve,      "--headless", "--seed",     "1",         "--scene",
      "Game Play", "--mode",     "TargetMode", "--seconds", std::to_string(headlessSeconds),
      "--script",  session.path, "--trace",    "/dev/null"};
  for (int i = 0; i < runs; ++i) {
    const Run plain = run(headless);
    std::vector<std::string> timed = headless;
    timed.insert(timed.end(), {"--frame-times", times});
    const Run withTimes = run(timed);
    status = std::max({status, plain.status, withTimes.status});
    rate.push_back(headlessSeconds / (plain.wallMs / 1000));
    perCpu.push_back(headlessSeconds / (plain.cpuMs / 1000));
    timedRate.push_back(headlessSeconds / (withTimes.wallMs / 1000));
  }
  row(quick ? "headless session, simulated s per wall s, 150 s"
            : "headless session, simulated s per wall s, 600 s",
      ">= 4000", spread(rate) + " (per CPU second " + spread(perCpu) + ")");
  std::vector<double> cost;
  for (size_t i = 0; i < rate.size(); ++i) cost.push_back(100.0 * (rate[i] / timedRate[i] - 1.0));
  row("headless with --frame-times: its cost, % of the run", "-", spread(cost, " %"));

  // Bytes: the program stripped, and every file of its asset folder.
  const fs::path program = fs::canonical(swerve);
  const std::string stripped =
      fs::temp_directory_path() / ("swerve_stripped_" + std::to_string(getpid()));
  run({"/usr/bin/strip", "-o", stripped, program.string()});
  const double programMb = double(fs::exists(stripped) ? fs::file_size(stripped) : 0) / 1e6;
  fs::remove(stripped);
  const fs::path assets = program.parent_path() / "assets";
  const double assetMb = fs::is_directory(assets) ? double(folderBytes(assets)) / 1e6 : 0;
  row("stripped program + assets", "<= 4.5 MB",
      format("%.2f MB (%.2f + %.2f)", programMb + assetMb, programMb, assetMb));

  std::printf("\nload average %.1f at end; worst exit status %d\n", loadAverage(), status);
  fs::remove(times);
  fs::remove(session.path);
  return status == 0 ? 0 : 1;
}

/*
 * Fills HostOptions from argv in one pass from left to right and stops at the first option it
 * refuses. A branch that needs a value takes it through a shared helper, parses it and reports a
 * bad one by the option's name. Two rules wait until the loop has ended, when the order of the
 * options no longer matters: no screenshots in a headless run, and the checks of the output paths.
 */
#include "host_options.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "number_text.h"
#include "platform/core/output_file.h"
#include "token_text.h"

namespace sw {

static bool parseDouble(std::string_view text, double& out) {
  return parseFiniteNumber(text, out);
}

// Where two outputs would land in the same file (one would overwrite the other); a device such
// as /dev/null takes any number of them.
static bool sameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Only the first path is looked up here: an existing folder, pipe or device is never counted as
  // a clash.
  const fs::file_status status = fs::status(a, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return false;
  // Finds two names of one existing file, such as a hard link or a symbolic link. It can't match
  // files that are yet to be created, so those fall through to the comparison of resolved paths.
  if (fs::equivalent(a, b, ec)) return true;
  // Resolves the part of each path that exists and normalises the rest, so "/tmp/./a.txt" and
  // "/tmp/a.txt" compare equal before either file is there.
  const fs::path ca = fs::weakly_canonical(a, ec), cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

// Every file the run will write can be written: a screenshot into a missing folder, onto a
// folder or into a pipe would otherwise fail or hang long after the run began.
static bool checkOutputs(const HostOptions& o, std::string& error) {
  // Refers to the path inside the options instead of copying it, so an entry is valid only while
  // those options live.
  struct Output {
    const char* flag;
    const std::string& path;
  };
  std::vector<Output> outputs;
  // A trace path of "-" takes no part in the checks, nor does an empty one.
  if (!o.traceFile.empty() && o.traceFile != "-") outputs.push_back({"--trace", o.traceFile});
  if (!o.frameTimesFile.empty()) outputs.push_back({"--frame-times", o.frameTimesFile});
  for (const Screenshot& shot : o.screenshots) outputs.push_back({"--screenshot", shot.path});
  for (size_t i = 0; i < outputs.size(); ++i) {
    std::string why;
    // Only the screenshots are opened late; the others are opened (and checked) at start.
    if (outputs[i].flag == std::string_view("--screenshot") &&
        !OutputFile::check(outputs[i].path, why)) {
      error = "option --screenshot: cannot write " + quotedToken(outputs[i].path) + ": " + why;
      return false;
    }
    // Each output is compared with those before it, which covers every pair once. Pairs from the
    // same option are skipped, so two screenshots may name one file.
    for (size_t k = 0; k < i; ++k)
      if (outputs[k].flag != outputs[i].flag && sameFile(outputs[k].path, outputs[i].path)) {
        error = std::string("options ") + outputs[k].flag + " and " + outputs[i].flag +
                " name the same file " + quotedToken(outputs[i].path) + ": give each its own";
        return false;
      }
  }
  return true;
}

// Splits at the first "x": "1280x800" gives 1280 and 800. Both sides must parse and lie from 16 to
// 16384, ends included; `out` is written only when both do.
static bool parseSize(std::string_view text, Vec2& out) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!parseWholeNumber(text.substr(0, x), w) || !parseWholeNumber(text.substr(x + 1), h))
    return false;
  if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  out = Vec2(float(w), float(h));
  return true;
}

// On false, `o` keeps what was stored before the refusal, so the caller should not run with it. A
// repeated option that holds a single value keeps the last one, while the timed lists and the game
// options grow.
bool parseHostOptions(int argc, char** argv, HostOptions& o, std::string& error,
                      std::span<const std::string> gameFlags) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument whatever it looks like: "--scene --editor" names a scene "--editor".
    // An empty argument counts as missing.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      // Moves the loop's own index, so the value is not read again as an option.
      v = argv[++i];
      return true;
    };
    auto bad = [&](std::string_view v, const char* what) {
      error = "option " + std::string(arg) + ": " + quotedToken(v) + " is not " + what;
      return false;
    };
    std::string_view v;
    if (arg == "--headless" || arg == "--offscreen") {
      const HostKind kind = arg == "--headless" ? HostKind::Headless : HostKind::Offscreen;
      // Window is the default and stands for "none chosen yet", so giving the same flag twice is
      // accepted.
      if (o.kind != HostKind::Window && o.kind != kind) {
        error = "options --headless and --offscreen exclude each other: give one";
        return false;
      }
      o.kind = kind;
    } else if (arg == "--editor") {
      o.editor = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--samples") {
      if (!value(v)) return false;
      int n = 0;
      auto r = std::from_chars(v.data(), v.data() + v.size(), n);
      // The number must use up the whole text: "4x" stops at the "x", short of the end, and is
      // refused.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 0 || n > 16)
        return bad(v, "a sample count from 0 to 16");
      o.samples = n;
    } else if (arg == "--scene") {
      if (!value(v)) return false;
      o.scene = v;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      unsigned s = 0;
      if (!parseWholeNumber(v, s)) return bad(v, "a whole number");
      o.seed = s;
      // Seed 0 can be asked for, so the number alone can't tell whether --seed was given.
      o.seedGiven = true;
    } else if (arg == "--prefs") {
      if (!value(v)) return false;
      o.prefsDir = v;
    } else if (arg == "--assets") {
      if (!value(v)) return false;
      o.assetDir = v;
    } else if (arg == "--size") {
      if (!value(v)) return false;
      if (!parseSize(v, o.size)) return bad(v, "a size such as 1280x800");
      // Kept apart from the size because the default size can also be given by hand.
      o.sizeGiven = true;
    } else if (arg == "--dt") {
      if (!value(v)) return false;
      // Below the low end a float frame time rounds towards zero and run time stops moving;
      // above the high end one frame jumps past whole seconds of play.
      if (!parseDouble(v, o.dt) || o.dt < kMinFrameTime || o.dt > kMaxFrameTime)
        return bad(v, "a frame time in seconds from 0.0001 to 1/3");
    } else if (arg == "--seconds") {
      if (!value(v)) return false;
      if (!parseDouble(v, o.seconds) || o.seconds < 0) return bad(v, "a number of seconds");
    } else if (arg == "--script") {
      if (!value(v)) return false;
      o.scriptFile = v;
    } else if (arg == "--trace") {
      if (!value(v)) return false;
      o.traceFile = v;
    } else if (arg == "--frame-times") {
      if (!value(v)) return false;
      o.frameTimesFile = v;
    } else if (arg == "--state-at" || arg == "--gui-at") {
      if (!value(v)) return false;
      double t = 0;
      if (!parseDouble(v, t) || t < 0) return bad(v, "a run time in seconds");
      (arg == "--state-at" ? o.stateAt : o.guiAt).push_back(t);
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      // Splits at the first colon, so the file name may hold more of them: "2.5:a:b.png" is 2.5
      // seconds and "a:b.png". With "2.5:" nothing follows the colon and it is refused.
      const size_t colon = v.find(':');
      double t = 0;
      if (colon == std::string_view::npos || !parseDouble(v.substr(0, colon), t) || t < 0 ||
          colon + 1 >= v.size())
        return bad(v, "of the form T:FILE.png");
      o.screenshots.push_back({t, std::string(v.substr(colon + 1))});
    } else if (std::find(gameFlags.begin(), gameFlags.end(), arg) != gameFlags.end()) {
      if (!value(v)) return false;
      o.gameOptions.push_back({std::string(arg), std::string(v)});
    } else {
      error = "unknown option " + quotedToken(arg) + " (see --help)";
      return false;
    }
  }
  // Headless runs draw nothing, so a screenshot there could only be a silent no-op.
  if (o.kind == HostKind::Headless && !o.screenshots.empty()) {
    error = "option --screenshot needs a rendered run: use --offscreen instead of --headless";
    return false;
  }
  // Comes last because it compares paths that may stand anywhere on the command line.
  return checkOutputs(o, error);
}

}  // namespace sw

#!/usr/bin/env python3
"""File sweep: every kind of file the game reads (pictures, sounds, the loader frames and HUD
art, the fonts and the baked atlas, the asset index, the advertising settings, catalogue and
images, the compiled-program cache, the preferences) is put in the place of a good one as a
folder, a pipe, a link to /dev/zero, a copy cut in half and an oversized copy (a picture also
as a small file claiming a huge size). Every run must end by itself within the time limit,
never by a signal, with at most 300 MB resident, and with the outcome its kind calls for:
exit 3 naming the file (a scene's asset) or exit 0 with a warning naming it (optional files,
the cache, the preferences).

  scripts/file_sweep.py --binary build/swerve --assets build/assets            # the CI's run
  scripts/file_sweep.py --binary build/swerve --assets build/assets --every    # every asset
"""
import argparse
import concurrent.futures
import json
import os
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from menu_probe import menu_button

MAX_RSS_MB = 300
# Larger than every per-kind cap of the reader; sparse, so it costs no disk.
OVERSIZED_BYTES = 20 << 20
# A guard for the machine while a broken build runs: far above what the check allows.
ADDRESS_LIMIT = 4 << 30


def huge_png(path):
    """A PNG header and end claiming 20000 x 20000 pixels: 57 bytes."""
    ihdr = struct.pack(">II", 20000, 20000) + bytes([8, 6, 0, 0, 0])
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + ihdr + b"\0\0\0\0")
        f.write(struct.pack(">I", 0) + b"IEND" + b"\xaeB`\x82")


def replace(path, make):
    if os.path.islink(path) or os.path.isfile(path):
        os.unlink(path)
    elif os.path.isdir(path):
        shutil.rmtree(path)
    make(path)


def real_copy(path):
    """The file itself instead of the link to the good one, so it can be changed."""
    if os.path.islink(path):
        target = os.path.realpath(path)
        os.unlink(path)
        shutil.copyfile(target, path)


def cut_in_half(path):
    real_copy(path)
    os.truncate(path, os.path.getsize(path) // 2)


def oversize(path):
    real_copy(path)
    os.truncate(path, max(OVERSIZED_BYTES, os.path.getsize(path) + 1))


DAMAGES = {
    "folder": lambda p: replace(p, lambda q: os.makedirs(os.path.join(q, "inside"))),
    "pipe": lambda p: replace(p, os.mkfifo),
    "zero": lambda p: replace(p, lambda q: os.symlink("/dev/zero", q)),
    "cut": cut_in_half,
    "oversized": oversize,
}


class Case:
    """One damage to one file and what the run must show for it."""

    def __init__(self, kind, file, damage, scene, expect, names, where="assets", render=False, prepare=None,
                 script=None):
        self.kind, self.file, self.damage, self.scene = kind, file, damage, scene
        self.script = script  # input for the run, if any
        self.expect = expect  # 3, "warn" (status 0 and a warning), or 0 (status 0, nothing more)
        self.names = names    # what the error or warning must contain
        self.where = where    # "assets" or "prefs"
        self.render = render
        self.prepare = prepare

    def label(self):
        return f"{self.kind}: {self.file} as {self.damage}"


def curated(tap):
    """The sweep's cases: each kind of file, every damage."""
    cases = []

    def each(kind, file, scene, expect, names, damages=DAMAGES, **kw):
        for d in damages:
            e = expect(d) if callable(expect) else expect
            cases.append(Case(kind, file, d, scene, e, names, **kw))

    each("a match picture", "world/ball.png", "Game Play", 3, "texture 'world/ball'")
    each("a menu picture", "menu/bg.png", "Main Menu", 3, "texture 'menu/bg'")
    each("a HUD plate", "btnScore.png", "Game Play", 3, "texture 'btnScore'")
    each("a loader frame", "Loader/5.png", "Main Menu", 3, "texture 'Loader/5'")
    cases.append(Case("a picture of a huge size", "world/ball.png", "huge", "Game Play", 3, "texture 'world/ball'"))
    each("a match sound", "sfx/kick.ogg", "Game Play", 3, "sound 'sfx/kick'")
    each("the menu music", "music/loop.ogg", "Main Menu", 3, "sound 'music/loop'")
    # The fonts are read when the baked atlas is not there.
    drop_atlas = lambda root: os.unlink(os.path.join(root, "fonts", "atlas.bin"))
    each("a font", "fonts/DejaVuSans.ttf", "Main Menu", 3, "DejaVuSans.ttf' is damaged", prepare=drop_atlas)
    each("the baked atlas", "fonts/atlas.bin", "Main Menu", "warn", "baked font atlas")
    each("the advertising settings", "ads/settings.json", "Main Menu", "warn", "settings.json")
    each("the native catalogue", "ads/native_catalogue.json", "Main Menu", "warn", "native_catalogue.json")
    each("an advertisement image", "ads/house/volt_boots.png", "Main Menu", "warn", "Advertisement images")
    # Read when the menu hands over to the match: a mode is chosen by a tap.
    each("the asset index", "index.txt", "Main Menu", lambda d: 0 if d == "cut" else "warn", "index.txt",
         script=tap)
    # Rendered runs keep compiled programs beside the preferences.
    each("a compiled program", "shaders/*.bin", "Main Menu", lambda d: 0 if d == "cut" else "warn", ".bin",
         where="prefs", render=True)
    each("the compiled program's temporary file", "shaders/*.bin.tmp", "Main Menu", 0, "",
         damages=["folder", "pipe", "zero"], where="prefs", render=True)
    each("the preferences", "prefs.json", "Main Menu", "warn", "Preferences file", where="prefs")
    cases.append(Case("the preferences' temporary file", "prefs.json.tmp", "folder", "Main Menu", "warn",
                      "A folder stood", where="prefs"))
    return cases


def every_asset(assets):
    """Every asset of the index, in both scenes: no crash, hang or memory, status 0 or 3."""
    cases = []
    with open(os.path.join(assets, "index.txt")) as f:
        files = [l.strip() for l in f if l.strip()]
    for file in files:
        for d in DAMAGES:
            for scene in ("Main Menu", "Game Play"):
                cases.append(Case("any asset", file, d, scene, None, os.path.splitext(file)[0]))
    return cases


def link_tree(source, target):
    """A folder of links to every file of `source`, so one of them can be replaced cheaply."""
    for root, dirs, files in os.walk(source):
        rel = os.path.relpath(root, source)
        os.makedirs(os.path.join(target, rel), exist_ok=True)
        for name in files:
            os.symlink(os.path.join(root, name), os.path.join(target, rel, name))


def run_limited(cmd, env, limit):
    """Runs `cmd`; its status (negative: the signal), wall seconds and peak resident MB."""
    def guard():
        resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_LIMIT, ADDRESS_LIMIT))

    start = time.monotonic()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, preexec_fn=guard)
    hung = False
    while True:
        pid, status, usage = os.wait4(p.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() - start > limit:
            hung = True
            p.kill()
        time.sleep(0.01)
    err = p.stderr.read().decode("utf-8", "replace")
    p.stderr.close()
    code = -os.WTERMSIG(status) if os.WIFSIGNALED(status) else os.WEXITSTATUS(status)
    return code, time.monotonic() - start, usage.ru_maxrss / 1024, hung, err


def one(case, args, work, shader_prefs):
    folder = tempfile.mkdtemp(prefix="case-", dir=work)
    assets, prefs = os.path.join(folder, "assets"), os.path.join(folder, "prefs")
    link_tree(args.assets, assets)
    os.makedirs(prefs)
    if case.render:
        shutil.copytree(shader_prefs, prefs, dirs_exist_ok=True)
    if case.prepare:
        case.prepare(assets)
    file = case.file
    if file.startswith("shaders/"):
        first = sorted(n for n in os.listdir(os.path.join(prefs, "shaders")) if n.endswith(".bin"))[0]
        if file.endswith(".tmp"):
            # The binary must be written again for the temporary name to be used.
            os.unlink(os.path.join(prefs, "shaders", first))
            file = f"shaders/{first}.tmp"
        else:
            file = f"shaders/{first}"
    if case.where == "prefs" and file.startswith("prefs.json") and not os.path.exists(os.path.join(prefs, "prefs.json")):
        with open(os.path.join(prefs, "prefs.json"), "w") as f:
            json.dump({"Music": "ON", "Sound": "ON", "time_high": 7}, f)
    path = os.path.join(assets if case.where == "assets" else prefs, file)
    if case.damage == "huge":
        replace(path, huge_png)
    else:
        DAMAGES[case.damage](path)
    trace = os.path.join(folder, "trace.jsonl")
    cmd = [args.binary, "--offscreen" if case.render else "--headless", "--scene", case.scene, "--seconds",
           "3" if case.script else "1", "--assets", assets, "--prefs", prefs, "--trace", trace]
    if case.render:
        cmd += ["--size", "320x200"]
    if case.script:
        cmd += ["--script", case.script]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    code, wall, rss, hung, err = run_limited(cmd, env, args.limit)
    records = []
    if os.path.exists(trace):
        with open(trace, errors="replace") as f:
            for line in f:
                try:
                    records.append(json.loads(line))
                except ValueError:
                    pass
    said = lambda level: any(r.get("level", r.get("kind")) == level and case.names in r.get("text", "")
                             for r in records)
    problems = []
    if hung:
        problems.append(f"still running after {args.limit} s")
    elif code < 0:
        problems.append(f"ended by signal {-code}")
    if rss > MAX_RSS_MB:
        problems.append(f"{rss:.0f} MB resident")
    if not hung and code >= 0:
        if case.expect is None:
            if code not in (0, 3):
                problems.append(f"exit {code}")
            elif code == 3 and not said("error"):
                problems.append("exit 3 without an error naming the file")
        elif case.expect == 3:
            if code != 3 or not said("error"):
                problems.append(f"exit {code}, expected 3 with an error naming {case.names!r}")
        elif code != 0:
            problems.append(f"exit {code}, expected 0")
        elif case.expect == "warn" and not said("warning"):
            problems.append(f"no warning naming {case.names!r}")
    # A pipe or link at the binary's name is replaced, and one at the temporary name does not stop
    # the write (a folder there does: the program is compiled each time, with a warning).
    kept_again = case.file.startswith("shaders/") and case.damage in ("pipe", "zero")
    binary = os.path.join(prefs, file.removesuffix(".tmp"))
    if kept_again and not problems and (os.path.islink(binary) or not os.path.isfile(binary)):
        problems.append("the compiled program was not kept again")
    if problems:
        tail = err.strip().splitlines()[-3:]
        return case, wall, rss, "; ".join(problems) + (f" (stderr: {' | '.join(tail)})" if tail else "")
    shutil.rmtree(folder, ignore_errors=True)
    return case, wall, rss, None


def mode_tap(binary, work):
    """A script choosing a mode in the menu (the load of the match reads the asset index)."""
    x, y = menu_button(binary, work, lambda w: w.get("style") == "target mode", "mode button")
    script = os.path.join(work, "tap-mode.txt")
    with open(script, "w") as s:
        s.write(f"1 tap {x:.0f} {y:.0f}\n")
    return script


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/swerve")
    ap.add_argument("--assets", default="build/assets")
    ap.add_argument("--every", action="store_true", help="also every asset of the index, in both scenes")
    ap.add_argument("--limit", type=float, default=30, help="seconds a run may take")
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("SWERVE_JOBS", "2")))
    args = ap.parse_args()
    args.binary, args.assets = os.path.abspath(args.binary), os.path.abspath(args.assets)
    work = tempfile.mkdtemp(prefix="swerve-sweep-")
    index = mode_tap(args.binary, work)
    # A cache of compiled programs, made by one rendered run.
    shader_prefs = os.path.join(work, "shader-prefs")
    subprocess.run([args.binary, "--offscreen", "--size", "320x200", "--scene", "Main Menu", "--seconds", "0.1",
                    "--prefs", shader_prefs, "--trace", os.devnull],
                   env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy"), check=True)
    os.unlink(os.path.join(shader_prefs, "prefs.json"))
    cases = curated(index)
    if args.every:
        cases += every_asset(args.assets)
    failures, longest, largest = [], 0.0, 0.0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for case, wall, rss, problem in pool.map(lambda c: one(c, args, work, shader_prefs), cases):
            longest, largest = max(longest, wall), max(largest, rss)
            if problem:
                failures.append(case)
                print(f"FAIL {case.label()} in {case.scene}: {problem}", flush=True)
    print(f"file sweep: {len(cases) - len(failures)} of {len(cases)} runs passed; the longest took {longest:.1f} s, "
          f"the largest held {largest:.0f} MB")
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

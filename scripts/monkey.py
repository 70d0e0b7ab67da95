#!/usr/bin/env python3
"""Monkey test: random taps, swipes and keys over every scene and every mode the program lists,
run headless (best with the sanitizer build). A run fails on a crash, a sanitizer report, an
error record in its trace, an exit status other than 0, or a stuck match: a kicked ball with no
outcome within 15 s of unpaused play.

  scripts/monkey.py --binary build-sanitize/swerve --seconds 20 --rounds 1   # the CI's run
  scripts/monkey.py --binary build-sanitize/swerve --seconds 120 --rounds 20 # a long soak
"""
import argparse
import concurrent.futures
import json
import os
import random
import subprocess
import sys
import tempfile

SCREEN = (1280, 800)
STUCK_SECONDS = 15.0
STATE_EVERY = 0.25
SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:")


def listed(binary, option):
    out = subprocess.run([binary, option], check=True, capture_output=True, text=True).stdout
    return [line for line in out.splitlines() if line.strip()]


def random_script(rng, seconds):
    """One random action every 0.05 to 0.8 s: mostly swipes that could kick, taps anywhere,
    sometimes a key, a held finger or a point off the screen."""
    w, h = SCREEN
    lines, t = [], 0.3
    while t < seconds:
        roll = rng.random()
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if roll < 0.45:
            x1, y1 = x + rng.uniform(-400, 400), y - rng.uniform(-100, 600)
            d = rng.uniform(0.03, 0.7)
            lines.append(f"{t:.3f} swipe {x:.1f} {y:.1f} {x1:.1f} {y1:.1f} {d:.3f}")
            t += d
        elif roll < 0.8:
            lines.append(f"{t:.3f} tap {x:.1f} {y:.1f}")
        elif roll < 0.88:
            lines.append(f"{t:.3f} key {rng.choice(['back', 'escape', 'p', 'q', 'r', 'a'])}")
        elif roll < 0.95:
            lines.append(f"{t:.3f} down {x:.1f} {y:.1f}")
            lines.append(f"{t + 0.1:.3f} move {x + 50:.1f} {y - 80:.1f}")
            lines.append(f"{t + rng.uniform(0.2, 1.5):.3f} up {x + 60:.1f} {y - 90:.1f}")
        else:
            far = rng.uniform(-99000, 99000)
            lines.append(f"{t:.3f} tap {far:.1f} {y:.1f}")
        t += rng.uniform(0.05, 0.8)
    return "\n".join(lines) + "\n"


def stuck_at(records):
    """The run time of a kick whose ball saw no outcome within STUCK_SECONDS of unpaused play,
    or None."""
    kick_at, waited, last_t = None, 0.0, 0.0
    for r in records:
        t = r.get("t", 0.0)
        kind = r.get("kind")
        if kind == "log" and str(r.get("text", "")).startswith("Before"):
            kick_at, waited, last_t = t, 0.0, t
        elif kind == "scene":
            kick_at = None
        elif kind == "state" and kick_at is not None:
            if not r.get("ModeController.isGamePaused") and not r.get("ModeController.isGameOver"):
                waited += t - last_t
            last_t = t
            done = r.get("HowBouncy.miss") or r.get("HowBouncy.oioi") or any(
                r.get("HowBouncy." + k, 0) for k in ("gol_count", "mis_count", "clok_count", "tar_count"))
            if done or r.get("ModeController.isGameOver"):
                kick_at = None
            elif waited > STUCK_SECONDS:
                return kick_at
    return None


def run_one(binary, scene, mode, seed, seconds, workdir):
    rng = random.Random(f"{scene}/{mode}/{seed}")
    name = f"{scene}-{mode}-{seed}".replace(" ", "_")
    script = os.path.join(workdir, name + ".txt")
    trace = os.path.join(workdir, name + ".jsonl")
    with open(script, "w") as f:
        f.write(random_script(rng, seconds))
    cmd = [binary, "--headless", "--scene", scene, "--mode", mode, "--seed", str(seed),
           "--seconds", str(seconds), "--script", script, "--trace", trace,
           "--prefs", os.path.join(workdir, name + "-prefs")]
    t = STATE_EVERY
    while t < seconds:
        cmd += ["--state-at", f"{t:.2f}"]
        t += STATE_EVERY
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=seconds * 20 + 60)
    except subprocess.TimeoutExpired:
        return f"{name}: no exit within {seconds * 20 + 60} s (script {script})"
    problems = []
    if p.returncode != 0:
        problems.append(f"exit status {p.returncode}")
    if any(m in p.stderr for m in SANITIZER_MARKS):
        problems.append("sanitizer report:\n" + p.stderr[-3000:])
    records = []
    try:
        with open(trace) as f:
            records = [json.loads(line) for line in f if line.strip()]
    except (OSError, ValueError) as e:
        problems.append(f"unreadable trace: {e}")
    errors = [r.get("text", "") for r in records if r.get("kind") == "error"]
    if errors:
        problems.append("error records: " + "; ".join(errors[:5]))
    stuck = stuck_at(records)
    if stuck is not None:
        problems.append(f"the ball kicked at {stuck:.2f} s saw no outcome within {STUCK_SECONDS:.0f} s")
    if problems:
        return f"{name} (script {script}): " + " | ".join(problems)
    os.remove(script)
    os.remove(trace)
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/swerve")
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--rounds", type=int, default=1, help="runs of each scene and mode, each with its own seed")
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("SWERVE_JOBS", "4")))
    args = ap.parse_args()
    scenes = listed(args.binary, "--list-scenes")
    modes = listed(args.binary, "--list-modes")
    if not scenes or not modes:
        sys.exit("monkey: the program listed no scenes or no modes")
    workdir = tempfile.mkdtemp(prefix="swerve-monkey-")
    runs = [(s, m, seed) for seed in range(1, args.rounds + 1) for s in scenes for m in modes]
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_one, args.binary, s, m, seed, args.seconds, workdir) for s, m, seed in runs]
        for fut in concurrent.futures.as_completed(futures):
            if (problem := fut.result()) is not None:
                failures.append(problem)
                print("FAIL " + problem, flush=True)
    print(f"monkey: {len(scenes)} scenes x {len(modes)} modes x {args.rounds} rounds of {args.seconds:g} s")
    print(f"monkey: {len(runs) - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

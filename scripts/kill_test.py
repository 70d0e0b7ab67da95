#!/usr/bin/env python3
"""Kill test of the preferences file: headless runs of the menu switch the sound on and off
every few frames (each switch writes prefs.json) and are killed with SIGKILL at random moments.
After every kill the file must hold the old or the new content, whole, and the next start must
read it without a warning.

  scripts/kill_test.py --binary build/swerve --kills 100    # the CI's run
  scripts/kill_test.py --binary build/swerve --kills 1000   # the long run
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from menu_probe import menu_button

# A long value makes each write take long enough for kills to land inside it.
PAD = "x" * 200000


def sound_button(binary, workdir):
    """Centre (top-left origin) of the menu's sound switch."""
    return menu_button(binary, workdir, lambda w: str(w.get("texture", "")).startswith("menu/sound"),
                       "sound switch")


def valid_states():
    return [json.dumps({"Music": "ON", "Sound": s, "pad": PAD}, indent=2) for s in ("ON", "OFF")]


# Kills land this long after a run starts, at random within the range.
KILL_DELAY = (0.1, 1.5)


def write_taps(path, button, until):
    with open(path, "w") as f:
        t = 0.2
        while t < until:
            f.write(f"{t:.3f} tap {button[0]:.0f} {button[1]:.0f}\n")
            t += 0.1


def tap_script(binary, button, workdir):
    """A script whose taps go on past the last kill: headless runs race through run time, so
    the horizon is doubled until a run through it lasts well over the longest kill delay."""
    script = os.path.join(workdir, "script.txt")
    folder = os.path.join(workdir, "calibrate")
    until = 60
    while True:
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        with open(os.path.join(folder, "prefs.json"), "w") as f:
            f.write(valid_states()[0])
        write_taps(script, button, until)
        start = time.monotonic()
        subprocess.run([binary, "--headless", "--scene", "Main Menu", "--seconds", str(until), "--script", script,
                        "--prefs", folder, "--trace", os.devnull], check=True)
        if time.monotonic() - start > 2 * KILL_DELAY[1]:
            return script
        until *= 2


def one_kill(binary, button, script, seed, workdir):
    rng = random.Random(seed)
    folder = os.path.join(workdir, f"run-{seed}")
    os.makedirs(folder)
    path = os.path.join(folder, "prefs.json")
    with open(path, "w") as f:
        f.write(valid_states()[0])
    # No end of its own: only the kill ends it.
    p = subprocess.Popen([binary, "--headless", "--scene", "Main Menu", "--script", script,
                          "--prefs", folder, "--trace", os.devnull],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(*KILL_DELAY))
    p.send_signal(signal.SIGKILL)
    p.wait()
    if p.returncode != -signal.SIGKILL:
        return f"run {seed}: ended by itself (status {p.returncode}) before the kill"
    with open(path, "rb") as f:
        content = f.read().decode("utf-8", "replace")
    if content not in valid_states():
        return f"run {seed}: prefs.json holds neither the old nor the new content ({len(content)} bytes): {folder}"
    half_done = os.path.exists(path + ".tmp")
    # The next start reads it without calling it damaged and clears what the kill left.
    trace = os.path.join(folder, "restart.jsonl")
    subprocess.run([binary, "--headless", "--scene", "Empty", "--seconds", "0.1", "--prefs", folder,
                    "--trace", trace], check=True)
    with open(trace) as f:
        warnings = [json.loads(l).get("text", "") for l in f if '"warning"' in l]
    if warnings or any(n.startswith("prefs.json.") for n in os.listdir(folder)):
        return f"run {seed}: the restart found damage: {warnings}: {folder}"
    shutil.rmtree(folder)
    return "half" if half_done else None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/swerve")
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("SWERVE_JOBS", "4")))
    args = ap.parse_args()
    workdir = tempfile.mkdtemp(prefix="swerve-kill-")
    button = sound_button(args.binary, workdir)
    script = tap_script(args.binary, button, workdir)
    failures, half = [], 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for result in pool.map(lambda s: one_kill(args.binary, button, script, s, workdir), range(args.kills)):
            if result == "half":
                half += 1
            elif result is not None:
                failures.append(result)
                print("FAIL " + result, flush=True)
    share = 100.0 * half / args.kills if args.kills else 0.0
    print(f"kill test: {half} of {args.kills} kills ({share:.1f}%) struck between a write's start and its "
          f"rename (a temporary file was left)")
    print(f"kill-test: {args.kills - len(failures)} passed, {len(failures)} failed")
    if not failures:
        shutil.rmtree(workdir, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

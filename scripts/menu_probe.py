"""The screen centre of a button of the menu, read from a gui record of a short headless run."""
import json
import os
import subprocess
import sys


def menu_button(binary, workdir, wanted, what):
    """Centre (top-left origin) of the first button of the menu for which wanted(widget) holds."""
    trace = os.path.join(workdir, "probe.jsonl")
    subprocess.run([binary, "--headless", "--scene", "Main Menu", "--seconds", "0.6", "--gui-at", "0.5",
                    "--prefs", os.path.join(workdir, "probe-prefs"), "--trace", trace], check=True)
    with open(trace) as f:
        for line in f:
            r = json.loads(line)
            if r.get("kind") != "gui":
                continue
            for w in r["widgets"]:
                if w.get("kind") == "button" and wanted(w):
                    x, y, wd, ht = w["screen"]
                    return x + wd / 2, y + ht / 2
    sys.exit(f"the menu shows no {what}")

#!/usr/bin/env bash
# Plays the moments a new player meets through the real program (offscreen, scripted input)
# and saves a screenshot of each at 1280x800 and 2400x1080: the first-play hint, the
# coaching lines, the outcome and woodwork banners, the ball's halo, the targets' rims, a
# new best, the menu's bests and gear, the replay's side view, the sandboxes and the help.
# Usage: scripts/look_player_feedback.sh [OUT_DIR] (default build/player_feedback).
set -euo pipefail
cd "$(dirname "$0")/.."
swerve=${SWERVE:-build/swerve}
out=${1:-build/player_feedback}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in 1280x800 2400x1080; do
  w=${size%x*}
  h=${size#*x}
  prefs="$work/prefs-$size"
  # Script lines in reference pixels (1280 x 800, origin top-left) scaled to this screen.
  scaled() {
    awk -v sx="$w" -v sy="$h" '{
      printf "%s %s", $1, $2
      for (i = 3; i <= NF; i++) {
        if ($i ~ /^-?[0-9.]+$/ && (i < NF || $2 != "swipe")) {
          v = (i % 2 == 1) ? $i * sx / 1280 : $i * sy / 800
          printf " %d", v
        } else printf " %s", $i
      }
      print ""
    }'
  }
  run() {  # NAME SCENE-ARGS... -- SCRIPT-TEXT, then "T:name" shots
    local script="$work/$1.txt"
    printf '%b' "$2" | scaled > "$script"
    shift 2
    local shots=()
    for s in "$@"; do shots+=(--screenshot "${s%%:*}:$out/${s#*:}-$size.png"); done
    "$swerve" --offscreen --size "$size" --prefs "$prefs" "${args[@]}" --script "$script" \
      "${shots[@]}" > "$work/trace.txt"
  }
  rm -rf "$prefs"
  # The intro is skipped by the tap at 1.5 s; play starts at 6.5 s.
  args=(--scene "Game Play" --mode TargetMode --seconds 13)
  run over-the-bar "1.5 tap 640 400\n8.0 swipe 640 680 640 330 0.2\n" \
    7.5:hint 8.6:ball-in-flight 9.3:miss 11.5:too-high
  args=(--scene "Game Play" --mode TargetMode --seconds 10)
  # Off the crossbar.
  run woodwork "1.5 tap 640 400\n8.0 swipe 640 680 680 455 0.2\n" 9.2:woodwork
  args=(--scene "Game Play" --mode TargetMode --seconds 13)
  run wide "1.5 tap 640 400\n8.0 swipe 640 680 520 520 0.2\n" 12.5:wide
  # Into the medium target: its rim flares, its points banner shows.
  args=(--scene "Game Play" --mode TargetMode --seconds 10)
  run target "1.5 tap 640 400\n8.0 swipe 640 680 615 485 0.2\n" 8.95:target-struck
  # A goal, then shots over the bar until the bar runs out: a new best.
  args=(--scene "Game Play" --mode TargetMode --seconds 45)
  run new-best "1.5 tap 640 400\n8.0 swipe 640 680 640 500 0.2\n12.5 swipe 640 680 640 280 0.2\n17.0 swipe 640 680 640 280 0.2\n21.5 swipe 640 680 640 280 0.2\n26.0 swipe 640 680 640 280 0.2\n30.5 swipe 640 680 640 280 0.2\n35.0 swipe 640 680 640 280 0.2\n" \
    9.0:goal 44.0:new-best
  # The replay of the goal from the left: the clouds seen from the side.
  args=(--scene "Game Play" --mode TargetMode --seconds 16)
  run replay "1.5 tap 640 400\n8.0 swipe 640 680 640 500 0.2\n11.5 tap 1190 570\n12.5 tap 420 530\n" \
    15.5:replay-side
  # The menu with the bests, the gear held down, then the help page.
  args=(--seconds 3)
  run menu "1.0 down 82 270\n1.4 up 82 270\n2.0 tap 75 484\n2.3 swipe 640 600 640 160 0.4\n" 0.8:menu 1.2:gear-pressed 2.2:help 2.9:help-random
  args=(--scene "Look Sandbox" --seconds 1)
  run look "" 0.9:look-sandbox
  args=(--scene "Path Sandbox" --seconds 1)
  run path "" 0.9:path-sandbox
done
echo "screenshots in $out"

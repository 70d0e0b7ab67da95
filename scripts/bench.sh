#!/usr/bin/env bash
# Builds the game and its reference programs, then prints the table of performance ratios
# (each figure beside its reference, measured in the same run). --quick: shorter matches.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${SWERVE_JOBS:-4}" --target swerve swerve_assets swerve_bare_present swerve_ratio_table
export SDL_AUDIODRIVER=dummy
exec "$build/bench/swerve_ratio_table" --swerve "$build/swerve" --bare "$build/bench/swerve_bare_present" "$@"

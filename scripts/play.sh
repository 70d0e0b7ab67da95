#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window. Extra arguments go to
# the game (see README.md). It opens the main menu; scripts/play.sh --mode RandomMode starts a
# match at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${SWERVE_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "$(nproc)" --target swerve
exec "./$build/swerve" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest. Extra arguments go to
# CMake, for example: scripts/test.sh -DSWERVE_SANITIZE=ON. SWERVE_JOBS caps the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${SWERVE_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
jobs=${SWERVE_JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs"
# Rendering tests need no display: SDL's offscreen driver renders through EGL.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs"

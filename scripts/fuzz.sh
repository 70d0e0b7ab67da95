#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the address and undefined-behaviour sanitizers,
# then runs each for SECONDS (default 30) from the seeds in tests/fuzz/seeds. A finding stops
# the run with a non-zero status and leaves its input as crash-* / timeout-* in the build dir.
#   scripts/fuzz.sh 20      # the CI's short run
#   scripts/fuzz.sh 3600    # an hour a target, before a release
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds=${1:-30}
build=${SWERVE_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSWERVE_FUZZ=ON -DSWERVE_SANITIZE=ON -DSWERVE_BENCH=OFF > /dev/null
cmake --build "$build" -j "${SWERVE_JOBS:-4}" --target fuzz_prefs fuzz_parsers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
root=$PWD
for target in prefs parsers; do
  mkdir -p "$build/fuzz-corpus/$target"
  corpus=$(cd "$build/fuzz-corpus/$target" && pwd)
  echo "fuzz_$target: ${seconds} s"
  # The corpus grows across runs; the seeds are read each time. Inputs up to 2 MiB reach the
  # loader's size limit. Findings land in the build folder.
  (cd "$build" && "./tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=2200000 -print_final_stats=1 \
    "$corpus" "$root/tests/fuzz/seeds/$target" > "fuzz_$target.log" 2>&1) ||
    { tail -n 40 "$build/fuzz_$target.log"; echo "fuzz_$target: a finding (see above)"; exit 1; }
  grep -E "^stat::number_of_executed_units|^Done" "$build/fuzz_$target.log" || true
done
echo "fuzz: no finding"

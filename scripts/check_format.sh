#!/usr/bin/env bash
# Fails when a C++ file the repository tracks is not formatted as .clang-format asks.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format "${mode[@]}"

#!/usr/bin/env bash
# The game and its tests on the phones' CPU: cross-builds for aarch64 Linux with Debian's cross
# compiler and the arm64 multiarch libraries (cmake/aarch64-linux-gnu.cmake), runs every test
# under qemu-user, then plays the three scripted matches on both CPUs and compares their traces
# byte for byte. Installs what is missing; safe to run again. Fails when a test fails; the
# traces are reported, not judged: Debian's arm64 Bullet rounds differently from its x86_64
# build (docs/architecture.md, "The phones' CPU").
#
#   scripts/aarch64.sh [CTEST ARGS...]
#
# SWERVE_AARCH64_DIR: the cross build (default build-aarch64). SWERVE_BUILD_DIR: the x86_64
# build whose program the traces are compared with (default build; built if missing).
# SWERVE_JOBS caps the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

cross=${SWERVE_AARCH64_DIR:-build-aarch64}
native=${SWERVE_BUILD_DIR:-build}
jobs=${SWERVE_JOBS:-$(nproc)}

# The native packages too: the art, sound and font tools run on this machine.
bash scripts/setup.sh

host_packages=(g++-aarch64-linux-gnu qemu-user)
# libjack-dev by name: SDL_mixer's development package needs a JACK one, and apt's first choice
# (jackd2's) cannot sit beside this machine's packages.
arm64_packages=(libsdl2-dev libsdl2-mixer-dev libjack-dev libbullet-dev libstb-dev libgtest-dev
  libgmock-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
apt() {
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 "$@"
}
installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for p in "${host_packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${arm64_packages[@]}"; do installed "$p:arm64" || missing+=("$p:arm64"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
  fi
  apt update
  # An arm64 library must have the version of its amd64 twin, so apt may upgrade the machine's
  # own copies (security updates); it must never remove one.
  apt install -y --no-install-recommends --no-remove "${missing[@]}"
fi

# The toolchain is read by the first configure only.
toolchain=()
[ -f "$cross/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)
cmake -S . -B "$cross" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWERVE_BENCH=OFF \
  > /dev/null
cmake --build "$cross" -j "$jobs"

# ctest runs each test program through the toolchain's emulator (qemu-aarch64, which finds the
# arm64 loader and libraries where multiarch puts them).
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$cross" --output-on-failure -j "$jobs" --timeout 1200 "$@"

# The scripted matches (docs/architecture.md, "The modes and the game screen") on both CPUs.
if [ ! -x "$native/swerve" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build "$native" -j "$jobs" --target swerve
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
qemu=$(command -v qemu-aarch64)
for match in "target_mode TargetMode --seconds 60" \
  "random_mode RandomMode --dt 0.1 --seconds 150" \
  "time_attack_mode TimeAttackMode --dt 0.1 --seconds 150"; do
  read -r name mode timing <<< "$match"
  for cpu in x86_64 aarch64; do
    program=("$native/swerve")
    [ "$cpu" = aarch64 ] && program=("$qemu" "$cross/swerve")
    # shellcheck disable=SC2086 # the timing options are words
    "${program[@]}" --headless --scene "Game Play" --mode "$mode" $timing \
      --script "scripts/matches/$name.txt" --prefs "$work/prefs-$cpu-$name" \
      --trace "$work/$cpu-$name.jsonl"
  done
  records=$(wc -l < "$work/x86_64-$name.jsonl")
  if cmp -s "$work/x86_64-$name.jsonl" "$work/aarch64-$name.jsonl"; then
    echo "$name: the same $records trace records on x86_64 and aarch64"
  else
    echo "$name: the traces differ (of $records records on x86_64); the first difference:"
    diff "$work/x86_64-$name.jsonl" "$work/aarch64-$name.jsonl" | grep -m2 '^[<>]' || true
  fi
done

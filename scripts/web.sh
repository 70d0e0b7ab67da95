#!/usr/bin/env bash
# Builds the browser version of the game (WebGL 2, through Debian's emscripten) and serves it.
#
#   scripts/web.sh [--build-only | --test | --measure] [--port N]
#
# Installs what is missing (emscripten, chromium, the browser tests' node packages), builds SDL2,
# Bullet, libogg, libvorbis and SDL2_mixer from Debian's source packages for the browser once into
# a cache ($SWERVE_WEB_CACHE, default ~/.cache/swerve-web; one folder per library and version),
# builds the native tree for the assets and the reference runs, then the game into
# $SWERVE_WEB_BUILD_DIR (default build-web), and serves build-web/web on a loopback address.
# --build-only stops after the build; --test runs the browser tests (CTest label "web") and
# --measure the browser build's measurements (tests/web/measure.js) instead of serving.
# SWERVE_JOBS caps the parallel jobs; SWERVE_BUILD_DIR names the native build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=serve
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only | --no-serve) mode=build ;;
    --test) mode=test ;;
    --measure) mode=measure ;;
    --port)
      port=${2:?--port needs a number}
      shift
      ;;
    *)
      echo "web.sh: unknown option '$1' (--build-only, --test, --measure, --port N)" >&2
      exit 2
      ;;
  esac
  shift
done
case "$port" in
  '' | *[!0-9]*)
    echo "web.sh: --port takes a number" >&2
    exit 2
    ;;
esac

jobs=${SWERVE_JOBS:-$(nproc)}
native=$(realpath -m "${SWERVE_BUILD_DIR:-build}")
web=$(realpath -m "${SWERVE_WEB_BUILD_DIR:-build-web}")
cache=${SWERVE_WEB_CACHE:-$HOME/.cache/swerve-web}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
apt_install() {
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@"
}

# --- Tools --------------------------------------------------------------------------------
bash scripts/setup.sh
packages=(emscripten node-acorn chromium nodejs npm dpkg-dev python3)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    # Another vendor's node (with its own npm) is as good as Debian's.
    if [ "$p" = npm ] && command -v npm > /dev/null; then continue; fi
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_install "${missing[@]}"
fi

# emcc's JavaScript tools need Debian's acorn, which node does not look for by itself.
acorn_dir=$(dpkg -L node-acorn | sed -n 's|/acorn/package.json$|/acorn|p' | head -1)
if [ -n "$acorn_dir" ]; then
  export NODE_PATH=$(dirname "$acorn_dir")${NODE_PATH:+:$NODE_PATH}
fi
emscripten_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
libs=$cache/emscripten-${emscripten_version:-unknown}
mkdir -p "$libs"

# --- Library sources ----------------------------------------------------------------------
# apt-get source needs deb-src entries: the same archive as the machine's own Debian entries.
have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! have_deb_src; then
  list=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q 'debian' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >> "$list"
    echo >> "$list"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^deb (.*debian.*)/deb-src \1/p' /etc/apt/sources.list > "$list.one"
  fi
  echo "Adding Debian source package entries (apt-get source)"
  if [ -s "$list" ]; then
    "${sudo_cmd[@]}" install -m 644 "$list" /etc/apt/sources.list.d/swerve-deb-src.sources
  fi
  if [ -s "$list.one" ]; then
    "${sudo_cmd[@]}" install -m 644 "$list.one" /etc/apt/sources.list.d/swerve-deb-src.list
  fi
  rm -f "$list" "$list.one"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
fi

# The version apt-get source would fetch, from the name of its .dsc file.
source_version() {
  apt-get source --print-uris -q "$1" 2> /dev/null | sed -nE "s/^'[^']*' $1_([^ ]*)\.dsc .*/\1/p" | head -1
}

# Unpacks a source package into $libs/src and prints the folder.
fetch_source() {
  local pkg=$1 version=$2 dir=$libs/src/$1-$2
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$libs/src/dl-$pkg"
    mkdir -p "$libs/src/dl-$pkg"
    if ! (cd "$libs/src/dl-$pkg" && apt-get source -q "$pkg=$version" > /dev/null 2>&1); then
      echo "web.sh: apt-get source $pkg=$version failed" >&2
      return 1
    fi
    local unpacked
    unpacked=$(find "$libs/src/dl-$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
    [ -n "$unpacked" ] || return 1
    mv "$unpacked" "$dir"
    rm -rf "$libs/src/dl-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# emcmake's node flags break CMake's try-run checks under node 20; node's own fetch breaks the
# loader of programs run under node.
emulator="node;--no-experimental-fetch"
# The emscripten toolchain finds packages only in its sysroot; ours are in the cache.
find_anywhere=(-DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH)

# The cache folder of a library: $libs/PKG-VERSION, VERSION the one apt-get source fetches.
library_prefix() {
  local version
  version=$(source_version "$1")
  if [ -z "$version" ]; then
    echo "web.sh: no source package for $1 (apt-get source)" >&2
    exit 1
  fi
  echo "$libs/$1-$version"
}

# build_library PKG CMAKE-ARGS... : configures, builds and installs one library into its cache
# folder, unless it is there already.
build_library() {
  local pkg=$1
  shift
  local prefix version src
  prefix=$(library_prefix "$pkg")
  [ -f "$prefix/.built" ] && return
  version=${prefix#"$libs/$pkg-"}
  echo "Building $pkg $version for the browser into $prefix"
  src=$(fetch_source "$pkg" "$version") || return 1
  rm -rf "$prefix" "$libs/build/$pkg"
  mkdir -p "$libs/build"
  local start=$SECONDS
  emcmake cmake -S "$src" -B "$libs/build/$pkg" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" \
    "${find_anywhere[@]}" "$@" > "$libs/build/$pkg.configure.log" 2>&1 || {
    tail -30 "$libs/build/$pkg.configure.log" >&2
    return 1
  }
  if [ "$pkg" = bullet ]; then
    # Only the three libraries the game links; the rest of Bullet is not built.
    cmake --build "$libs/build/$pkg" -j "$jobs" --target BulletDynamics BulletCollision LinearMath > /dev/null
    mkdir -p "$prefix/lib" "$prefix/include/bullet"
    cp "$libs/build/$pkg"/src/{BulletDynamics,BulletCollision,LinearMath}/*.a "$prefix/lib/"
    (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  else
    cmake --build "$libs/build/$pkg" -j "$jobs" > /dev/null
    cmake --install "$libs/build/$pkg" > /dev/null
  fi
  rm -rf "$libs/build/$pkg"
  echo "  $pkg: $((SECONDS - start)) s"
  touch "$prefix/.built"
}

sdl2=$(library_prefix libsdl2)
bullet=$(library_prefix bullet)
ogg=$(library_prefix libogg)
vorbis=$(library_prefix libvorbis)
mixer=$(library_prefix libsdl2-mixer)
# Sources first, one at a time (apt); then SDL, whose configure runs some 300 checks one after
# the other, builds beside Bullet and the Ogg libraries; SDL_mixer needs both.
for pkg in libsdl2 bullet libogg libvorbis libsdl2-mixer; do
  prefix=$(library_prefix "$pkg")
  if [ ! -f "$prefix/.built" ]; then
    fetch_source "$pkg" "${prefix#"$libs/$pkg-"}" > /dev/null
  fi
done
build_library libsdl2 -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF &
sdl_job=$!
build_library bullet -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=OFF &
bullet_job=$!
build_library libogg -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
build_library libvorbis -DBUILD_SHARED_LIBS=OFF "-DCMAKE_PREFIX_PATH=$ogg"
wait "$sdl_job"
wait "$bullet_job"
build_library libsdl2-mixer -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
  -DSDL2MIXER_WAVE=ON "-DCMAKE_C_FLAGS=-I$ogg/include" \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF "-DCMAKE_PREFIX_PATH=$sdl2;$ogg;$vorbis"

# --- The browser tests' node packages, as the lockfile pins them --------------------------
lock_hash=$(cat tests/web/package.json tests/web/package-lock.json | sha256sum | cut -c1-16)
node_dir=$cache/node-$lock_hash
if [ ! -f "$node_dir/.installed" ]; then
  echo "Installing the browser tests' node packages into $node_dir"
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  # npm ci checks every package against the lockfile's hashes; no install scripts run.
  (cd "$node_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  touch "$node_dir/.installed"
fi

# --- The game -----------------------------------------------------------------------------
# The native tree makes the assets (their tools are native programs) and the reference runs.
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$native" -j "$jobs" --target swerve swerve_assets
emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release "-DSWERVE_WEB_LIBS=$libs" \
  "-DSWERVE_NATIVE_BUILD_DIR=$native" "-DSWERVE_WEB_NODE_MODULES=$node_dir/node_modules" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" > /dev/null
cmake --build "$web" -j "$jobs"

case "$mode" in
  build)
    echo "Built $web/web (serve that folder over HTTP and open index.html)"
    ;;
  test)
    ctest --test-dir "$web" -L web --output-on-failure
    ;;
  measure)
    NODE_PATH=$node_dir/node_modules SWERVE_WEB_DIR=$web/web SWERVE_NATIVE=$native/swerve \
      SWERVE_SOURCE_DIR=$root node tests/web/measure.js "$web/measure"
    ;;
  serve)
    echo "Swerve for the browser: http://127.0.0.1:$port/  (Ctrl+C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web/web"
    ;;
esac

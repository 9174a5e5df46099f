#!/usr/bin/env bash
# scripts/setup.sh [debug|release|asan|web ...]
# Makes this machine ready to build and test, then configures and builds the
# given presets (debug when none is given). Missing Debian packages are
# installed when running as root; otherwise the one command that installs
# them is printed and the script stops.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

presets=("$@")
if [[ ${#presets[@]} -eq 0 ]]; then presets=(debug); fi
want_web=false
for preset in "${presets[@]}"; do
  case "$preset" in
    debug | release | asan) ;;
    web) want_web=true ;;
    *)
      echo "setup.sh: unknown preset '$preset' (choose from debug, release, asan, web)" >&2
      exit 2
      ;;
  esac
done

# What every native build and its tests need. fonttools brings pyftsubset,
# which cuts the staged fonts down to the game's characters (python3-fonttools
# alone is only the library); matplotlib draws the balance report's plots;
# sox measures the sound the desktop build writes through OpenAL's wave writer.
packages=(g++ cmake ninja-build libglfw3-dev libgles-dev libgl1-mesa-dri libopenal-dev nlohmann-json3-dev
  libstb-dev fonts-dejavu-core fonttools libgtest-dev libbenchmark-dev libbox2d-dev xvfb xauth xdg-utils
  libclang-rt-14-dev clang python3-matplotlib sox)
# The browser build and its tests; rsvg-convert (librsvg2-bin) renders the
# page's raster icons from web/icon.svg.
if $want_web; then packages+=(emscripten nodejs npm chromium librsvg2-bin); fi

installed() {
  case "$1" in
    # Node.js builds from other sources bundle npm and replace Debian's
    # packages; the programs are what counts.
    nodejs) command -v node >/dev/null ;;
    npm) command -v npm >/dev/null ;;
    *) dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" ;;
  esac
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done

if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup.sh: these Debian packages are missing: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "==> Installing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}" </dev/null
fi

if $want_web; then
  echo "==> Installing the browser test packages (npm ci in tests/browser)"
  (cd tests/browser && npm ci --no-audit --no-fund </dev/null)
fi

jobs=()
if [[ -n "${LANECODE_JOBS:-}" ]]; then jobs=(--parallel "$LANECODE_JOBS"); fi
for preset in "${presets[@]}"; do
  echo "==> Configuring and building the $preset preset"
  if ! cmake --preset "$preset"; then
    echo "setup.sh: configuring the $preset preset failed" >&2
    exit 1
  fi
  if ! cmake --build --preset "$preset" "${jobs[@]}"; then
    echo "setup.sh: building the $preset preset failed" >&2
    exit 1
  fi
done

#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine (as root)
# and builds the programs into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libpng-dev zlib1g-dev console-setup-linux xvfb xdotool imagemagick
  libtermkey-dev libchafa-dev libncurses-dev libvterm-dev xterm)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

#!/usr/bin/env bash
# Installs what the programs need on a Debian machine (as root) and builds
# them into build/. With --tests it also installs the test tools and builds
# the tests.
#   bash scripts/setup.sh           the programs (what scripts/run.sh uses)
#   bash scripts/setup.sh --tests   the programs and the tests (scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
# Building and running the programs.
packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev libisal-dev console-setup-linux
  libcsv-dev libhowardhinnant-date-dev libtermkey-dev libchafa-dev libncurses-dev libboost-dev)
# Only the tests: test libraries, the X server and tools of the window tests,
# the checkers of the installed files and of the Debian package, the
# browser and its driver for the browser front-end's tests, valgrind for a
# picture written with every byte of the encoder's memory accounted for, and
# clang with its sanitizer run time for the clang build of scripts/test.sh.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool imagemagick
  man-db desktop-file-utils dpkg-dev file lintian libvterm-dev xterm chromium chromium-driver
  python3-selenium valgrind clang libclang-rt-14-dev)

tests=OFF
case "${1:-}" in
  "") ;;
  --tests) tests=ON ;;
  *)
    echo "usage: bash scripts/setup.sh [--tests]" >&2
    exit 2
    ;;
esac
wanted=("${packages[@]}")
[ "$tests" = ON ] && wanted+=("${test_packages[@]}")

# shellcheck source=scripts/install_packages.sh
. scripts/install_packages.sh
install_packages "${wanted[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING="$tests" >/dev/null
cmake --build build -j"$(nproc)"

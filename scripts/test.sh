#!/usr/bin/env bash
# Sets up, builds and runs every test: once as built, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; builds without the window
# and with clang's sanitizers; then a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
jobs=$(nproc)
(cd build && ctest --output-on-failure -j"$jobs")
# The pictures of the sample file written under valgrind: the deflate may
# read no memory that was never written, or the same pixels could give other
# bytes from run to run.
if command -v valgrind >/dev/null; then
  pictures=$(mktemp -d)
  program=$PWD/build/vtrega4s
  build/vtr_sample "$pictures" >/dev/null
  (cd "$pictures" && valgrind -q --error-exitcode=1 "$program" charts C:FUNDS -o pics)
  rm -rf "$pictures"
fi
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVT_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")
# The builds the README promises, configured and built (not run again): one
# without the window (no SDL2), one by clang with the sanitizers.
cmake -S . -B build-nowindow -DVT_WINDOW=OFF >/dev/null
cmake --build build-nowindow -j"$jobs"
CC=clang CXX=clang++ cmake -S . -B build-clang-asan -DVT_SANITIZE=ON >/dev/null
cmake --build build-clang-asan -j"$jobs"
# A short fuzz run of every reader on its kept inputs (clang, libFuzzer).
FUZZ_SECONDS=${FUZZ_SECONDS:-15} bash scripts/fuzz.sh
